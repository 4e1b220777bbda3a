#include "engine/run/run_log_session.h"

namespace pelvar {

namespace {

// Whether what the log will hold besides fixed texts, error messages and the
// regional date and time (which are in the user's own code page) fits the
// 8-bit code page. The rows are looked at where they are: a copy of every
// path would double the memory of a big run.
bool FitsCodePage(FileSystem& fs, const std::string& destinationDir, const FileRows& rows,
                  const std::function<bool(const RunLogSession::TextTest&)>& moreFit,
                  const std::function<void()>& pulse) {
  size_t tested = 0;
  const RunLogSession::TextTest fits = [&](const std::string& text) {
    if (pulse && ++tested % 256 == 0) pulse();
    return fs.ToAnsi(text).exact;
  };
  if (!fits(destinationDir)) return false;
  // A character fits or not whatever stands beside it: each folder once,
  // then each name.
  for (const std::string& folder : rows.Folders())
    if (!fits(folder)) return false;
  for (size_t row = 0; row < rows.size(); ++row)
    if (!rows.Unfilled(row) && !fits(std::string(rows.Name(row)))) return false;
  return !moreFit || moreFit(fits);
}

}  // namespace

RunLogSession::RunLogSession(FileSystem& fs, Clock& clock, CopyErrorPolicy& policy, RunSteps& steps,
                             std::string path, DataFolder* folder)
    : fs_(fs), clock_(clock), policy_(policy), steps_(steps), path_(std::move(path)), folder_(folder) {}

bool RunLogSession::Open(bool saveLog, const std::string& destinationDir, const FileRows& rows,
                         const std::function<bool(const TextTest&)>& moreFit, const std::function<void()>& pulse) {
  if (!saveLog) return true;
  NameInMessages();
  Flow flow = steps_.Steps({
      [&] {
        Drop();
        log_ = OpenRunLog(fs_, path_, FitsCodePage(fs_, destinationDir, rows, moreFit, pulse), folder_);
        if (!log_) return;
        logging_ = true;
        policy_.SetLog(log_.get());
      },
      [&] { Write("Initializing backup at " + clock_.GeneralDate(clock_.Now()) + kLineEnd); },
      [&] { Write(kLineEnd); },
  });
  if (flow != Flow::kStop) return true;
  // The finish must not write the summary into a log whose header is missing.
  Drop();
  return false;
}

void RunLogSession::Write(const std::string& text) {
  if (logging_) log_->Write(text);
}

void RunLogSession::NameInMessages() { policy_.NameFile(path_, path_); }

Flow RunLogSession::WriteOwnLine(const std::string& line) {
  if (!logging_) return Flow::kNext;
  NameInMessages();
  return steps_.Settle([&] {
    if (LineOpen()) Write(kLineEnd);
    Write(line + kLineEnd);
  });
}

void RunLogSession::Close() {
  if (!logging_) return;
  policy_.SetLog(nullptr);
  logging_ = false;
  steps_.Attempt([&] { log_->Close(); });
  log_.reset();
}

void RunLogSession::Drop() {
  policy_.SetLog(nullptr);
  logging_ = false;
  if (log_) {
    try {
      log_->Close();
    } catch (const NumberedError&) {
    }
    log_.reset();
  }
}

}  // namespace pelvar
