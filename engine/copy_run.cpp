#include "engine/copy_run.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/copy_error_policy.h"
#include "engine/file_table.h"
#include "engine/numbered_error.h"
#include "engine/run_log.h"

namespace pelvar {

namespace {

constexpr const char* kLogFileName = "Log Vuvuver.txt";
constexpr const char* kLineEnd = "\r\n";
constexpr int kProgressTab = 3;

enum class Flow { kNext, kRetry, kStop };

using Action = std::function<void()>;

// One run from start to finish. Counters and indexes are 64-bit: a run of
// more than 32,767 files or 2 GiB has to finish with the right figures.
class Pass {
 public:
  Pass(FileSystem& fs, Clock& clock, Prompter& prompter, RunView& view, const std::string& windowsDir,
       const BackupJob& job)
      : fs_(fs),
        clock_(clock),
        prompter_(prompter),
        view_(view),
        logPath_(windowsDir + kLogFileName),
        job_(job),
        table_(fs, prompter),
        policy_(fs, prompter) {}

  void Execute() {
    view_.SetBusyPointer(true);
    view_.ShowTab(kProgressTab);
    startStamp_ = clock_.Now();
    startDate_ = clock_.Now();
    view_.SetCaption("Creating file list...");
    // Without a destination every copy would land in the root of the current drive.
    if (job_.destinationDir.empty()) {
      prompter_.Show("You must specify the destiny dir.", Icon::kCritical, Buttons::kOk);
      Finish();
      return;
    }
    if (job_.destinationDir.back() != '\\') job_.destinationDir += '\\';
    if (Expand()) {
      view_.SetCaption("Doing the backup...");
      OpenLog();
      CopyRows();
    }
    Finish();
  }

 private:
  // One action; a failure goes to the policy.
  Flow Attempt(const Action& action) {
    try {
      action();
      return Flow::kNext;
    } catch (const NumberedError& e) {
      switch (policy_.Decide(e)) {
        case ErrorDecision::Continue: return Flow::kNext;
        case ErrorDecision::RetryFile: return Flow::kRetry;
        case ErrorDecision::StopRun: return Flow::kStop;
      }
    }
    return Flow::kStop;
  }

  // A step list: Continue goes on with the next action, RetryFile starts the
  // list again, StopRun ends it.
  Flow Steps(const std::vector<Action>& actions) {
    for (size_t i = 0; i < actions.size();) {
      switch (Attempt(actions[i])) {
        case Flow::kNext: ++i; break;
        case Flow::kRetry: i = 0; break;
        case Flow::kStop: return Flow::kStop;
      }
    }
    return Flow::kNext;
  }

  void Log(const std::string& text) {
    if (logging_) log_->Write(text);
  }

  std::string Megabytes() const {
    return clock_.StandardNumber(static_cast<double>(total_) / 1024 / 1024);
  }

  std::string Summary() {
    return "Copied " + std::to_string(count_) + " files, " + Megabytes() + " Mb, from " +
           clock_.ShortTime(startStamp_) + " to " + clock_.ShortTime(clock_.Now()) + " of " +
           clock_.ShortDate(startDate_) + ".";
  }

  // False when the user stopped the run.
  bool Expand() {
    const std::vector<std::string>& entries = job_.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string& entry = entries[i];
      policy_.NameFile(entry, job_.destinationDir + FileTable::FileName(entry));
      if (!entry.empty() && entry.back() == '*') {
        table_.MtxAddDir(entry.substr(0, entry.size() >= 3 ? entry.size() - 3 : 0));
        continue;
      }
      if (Steps({[&] { table_.AddFile(entry); }}) == Flow::kStop) return false;
    }
    return true;
  }

  // Quietly: a log given up on was reported when it failed.
  void DropLog() {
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

  // The messages name the log itself. RetryFile opens it again from the
  // start; StopRun goes on without a log (the copies matter more than their
  // record); Continue after a failed open goes on without one too.
  void OpenLog() {
    if (!job_.saveLog) return;
    policy_.NameFile(logPath_, logPath_);
    Flow flow = Steps({
        [&] {
          DropLog();
          log_ = OpenRunLog(fs_, logPath_, LogTexts());
          logging_ = true;
          policy_.SetLog(log_.get());
        },
        [&] { Log("Initializing backup at " + clock_.GeneralDate(clock_.Now()) + kLineEnd); },
        [&] { Log(kLineEnd); },
    });
    if (flow == Flow::kStop) DropLog();
  }

  // What the log will hold besides fixed texts and error messages; the table
  // is complete by now.
  std::vector<std::string> LogTexts() {
    std::vector<std::string> texts{job_.destinationDir, clock_.GeneralDate(clock_.Now())};
    for (const FileTableEntry& row : table_.Rows()) texts.push_back(row.Path);
    return texts;
  }

  void CopyRows() {
    view_.SetProgressLabel(10, "Copying now");
    view_.SetProgressLabel(12, "to");
    const std::int64_t lastIndex = table_.Count() - 1;
    const std::string last = std::to_string(lastIndex);
    for (std::int64_t index = 0; index <= lastIndex; ++index) {
      view_.LetPendingEventsRun();
      const std::string source = table_.Row(index).Path;
      if (source.empty()) continue;
      const std::string target = job_.destinationDir + FileTable::FileName(source);
      const std::string counter = "File " + std::to_string(index) + " of " + last;
      policy_.NameFile(source, target);

      Flow flow = Attempt([&] {
        // Only the low byte holds the flags the run knows (read-only, hidden,
        // system, archive); compressed or not-indexed files carry higher bits
        // and must back up like any other file.
        attributes_ = fs_.GetAttributes(source) & 0xFF;
      });
      if (flow == Flow::kStop) return;
      // A retry of the attribute read goes straight to the copy step.
      if (flow == Flow::kNext) {
        view_.SetProgressLabel(11, source);
        view_.SetProgressLabel(13, target);
        view_.SetProgressLabel(14, counter);
      }

      if (CopyStep(source, target) == Flow::kStop) return;
      view_.SetProgressLabel(14, counter + ", total: " + Megabytes() + " Mb");
    }
  }

  Flow CopyStep(const std::string& source, const std::string& target) {
    if (job_.incremental && attributes_ == 0) return Flow::kNext;
    const std::string prefix = source + " --> " + target + ", status: ";
    std::vector<Action> actions;
    actions.push_back([&] { Log(prefix); });
    actions.push_back([&] { fs_.Copy(source, target); });
    // Clears the archive flag; without it (1 to 31) the value is negative
    // and the file system refuses it with 5, which passes silently.
    if (job_.incremental) actions.push_back([&] { fs_.SetAttributes(source, attributes_ - kArchive); });
    actions.push_back([&] { Log(std::string("Ok!") + kLineEnd); });
    actions.push_back([&] { total_ += fs_.FileLength(source); });
    actions.push_back([&] { ++count_; });
    return Steps(actions);
  }

  // Always completes: a failed log write is retried or given up as the user
  // answers, and the log is closed in any case.
  void Finish() {
    if (logging_) {
      policy_.NameFile(logPath_, logPath_);
      for (const Action& write : std::vector<Action>{[&] { Log(kLineEnd); },
                                                     [&] { Log(Summary() + kLineEnd); }}) {
        Flow flow;
        while ((flow = Attempt(write)) == Flow::kRetry) {
        }
        if (flow == Flow::kStop) break;
      }
      policy_.SetLog(nullptr);
      logging_ = false;
      Attempt([&] { log_->Close(); });
      log_.reset();
    }
    for (int label = 10; label <= 13; ++label) view_.SetProgressLabel(label, "");
    view_.SetProgressLabel(14, Summary());
    table_.Clear();
    view_.SetCaption("Auto Backup");
    view_.SetBusyPointer(false);
  }

  FileSystem& fs_;
  Clock& clock_;
  Prompter& prompter_;
  RunView& view_;
  const std::string logPath_;
  BackupJob job_;  // the job's values as they were when the run started
  FileTable table_;
  CopyErrorPolicy policy_;

  DateTime startStamp_;
  DateTime startDate_;
  std::int64_t total_ = 0;
  std::int64_t count_ = 0;
  int attributes_ = 0;  // kept when a read fails
  std::unique_ptr<TextFile> log_;
  bool logging_ = false;
};

// Marks the run in progress for as long as it lasts, exceptions included.
class InProgressGuard {
 public:
  explicit InProgressGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~InProgressGuard() { flag_ = false; }
  InProgressGuard(const InProgressGuard&) = delete;
  InProgressGuard& operator=(const InProgressGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

CopyRun::CopyRun(FileSystem& fs, Clock& clock, Prompter& prompter, RunView& view, std::string windowsDir)
    : fs_(fs), clock_(clock), prompter_(prompter), view_(view), windowsDir_(std::move(windowsDir)) {}

void CopyRun::Run(const BackupJob& job) {
  // A tick or click let through by a running run must not start a second
  // one over the same table and labels.
  if (inProgress_) return;
  InProgressGuard guard(inProgress_);
  Pass(fs_, clock_, prompter_, view_, windowsDir_, job).Execute();
}

void CopyRun::ConfirmAndRun(const BackupJob& job) {
  if (inProgress_) return;
  Answer answer = prompter_.Show("This will effectuate the backup now!\n\nConfirm?", Icon::kQuestion,
                                 Buttons::kYesNo);
  if (answer == Answer::kYes) Run(job);
}

}  // namespace pelvar
