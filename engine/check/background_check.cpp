/*
 * Runs one check at a time on a worker thread while the owner polls Now and TakeEnded. The worker
 * writes progress_ and outcome_ under mutex_ and signals through the atomics stop_ and ended_;
 * started_ is a plain bool, so Start, Busy and TakeEnded belong on one thread. A check stays busy
 * until TakeEnded has handed over its outcome, even after Stop, and Start refuses until then.
 */
#include "engine/check/background_check.h"

namespace pelvar {

class BackgroundCheck::Watch : public CheckProgress {
 public:
  explicit Watch(BackgroundCheck& check) : check_(check) {}
  void Checking(const std::string& path, std::size_t done, std::size_t count, std::uint64_t bytesDone,
                std::uint64_t bytesTotal) override {
    std::lock_guard<std::mutex> lock(check_.mutex_);
    Progress& p = check_.progress_;
    if (p.path != path) p.path = path;
    p.done = done;
    p.count = count;
    p.bytesDone = bytesDone;
    p.bytesTotal = bytesTotal;
  }
  bool Cancelled() override { return check_.stop_; }

 private:
  BackgroundCheck& check_;
};

BackgroundCheck::BackgroundCheck(FileSystem& fs, Clock& clock, Around around)
    : fs_(fs), clock_(clock), around_(std::move(around)) {}

// Destroying a std::thread that is still joinable ends the program, and the worker uses this
// object's members until it returns.
BackgroundCheck::~BackgroundCheck() { Stop(); }

bool BackgroundCheck::Start(const std::string& backupDir, CheckScope scope, const std::string& dataDir) {
  if (started_) return false;
  Join();
  started_ = true;
  stop_ = false;
  ended_ = false;
  backupDir_ = backupDir;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    progress_ = Progress{};
    outcome_.reset();
  }
  // The arguments are captured by value because the thread outlives this call.
  thread_ = std::thread([this, backupDir, scope, dataDir] {
    const std::function<void()> work = [&] {
      Watch watch(*this);
      CheckOutcome outcome;
      try {
        outcome = RunCheck(fs_, clock_, backupDir, scope, watch, dataDir);
      } catch (const NumberedError& e) {
        // Nothing may leave the thread; the check counts as not done.
        outcome.noIndexWhy = ErrorText(e);
      }
      std::lock_guard<std::mutex> lock(mutex_);
      outcome_ = std::move(outcome);
    };
    if (around_) around_(work);
    else work();
    // Set last, after the outcome is stored and around_ has returned, so the Join in TakeEnded has
    // next to nothing to wait for.
    ended_ = true;
  });
  return true;
}

bool BackgroundCheck::Busy() const { return started_; }

void BackgroundCheck::Stop() {
  stop_ = true;
  Join();
}

void BackgroundCheck::Join() {
  if (thread_.joinable()) thread_.join();
}

BackgroundCheck::Progress BackgroundCheck::Now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

std::optional<CheckOutcome> BackgroundCheck::TakeEnded() {
  if (!started_ || !ended_) return std::nullopt;
  Join();
  started_ = false;
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<CheckOutcome> outcome;
  // The swap leaves outcome_ empty.
  outcome.swap(outcome_);
  return outcome;
}

}  // namespace pelvar
