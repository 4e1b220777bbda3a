#include "engine/copy_run.h"

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/copy_error_policy.h"
#include "engine/destination_names.h"
#include "engine/fail_safe_copy.h"
#include "engine/file_table.h"
#include "engine/numbered_error.h"
#include "engine/numbered_names_notice.h"
#include "engine/run_log.h"

namespace pelvar {

namespace {

constexpr const char* kLogFileName = "Log Vuvuver.txt";
constexpr const char* kLineEnd = "\r\n";
constexpr int kProgressTab = 3;
// How often the expansion lets the window answer.
constexpr std::uint64_t kEventsEveryMs = 50;

enum class Flow { kNext, kRetry, kStop };

using Action = std::function<void()>;

// A read of the source: its missing folder or drive is a missing file, never
// a destination problem.
template <typename Read>
void ReadSource(Read&& read) {
  try {
    read();
  } catch (const NumberedError& e) {
    if (e.Number() != kFileNotFound && SaysNotThere(e.Number())) throw NumberedError(kFileNotFound);
    throw;
  }
}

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

  // Always ends through the finish, whatever failed on the way.
  void Execute() {
    try {
      Body();
    } catch (const NumberedError& e) {
      policy_.Decide(e);
    }
    // Before any message: a question or the close query may end the process.
    if (copier_) copier_->End();
    TellOfNumberedNames();
    Finish();
  }

 private:
  void Body() {
    view_.SetBusyPointer(true);
    view_.ShowTab(kProgressTab);
    startStamp_ = clock_.Now();
    startDate_ = clock_.Now();
    view_.SetCaption("Creating file list...");
    // Without a destination every copy would land in the root of the current drive.
    if (job_.destinationDir.empty()) {
      prompter_.Show("You must specify the destiny dir.", Icon::kCritical, Buttons::kOk);
      return;
    }
    if (job_.destinationDir.back() != '\\') job_.destinationDir += '\\';
    if (!Expand()) return;
    // Once, over the complete table: the same selection gives the same names.
    names_ = NameDestinations(table_.Rows(), job_.destinationDir,
                              [this](const std::string& path) { return fs_.FoldCase(path); });
    view_.SetCaption("Doing the backup...");
    if (!OpenLog()) return;
    CopyRows();
  }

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

  // An action of the finish: repeated while the user asks to try again.
  Flow Settle(const Action& action) {
    Flow flow;
    while ((flow = Attempt(action)) == Flow::kRetry) {
    }
    return flow;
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

  // Building a big table takes a while: the window answers meanwhile.
  void LetEventsRunNowAndThen() {
    const std::uint64_t now = clock_.Milliseconds();
    if (now - lastEvents_ < kEventsEveryMs) return;
    lastEvents_ = now;
    view_.LetPendingEventsRun();
  }

  // False when the user stopped the run.
  bool Expand() {
    lastEvents_ = clock_.Milliseconds();
    table_.SetPulse([this] { LetEventsRunNowAndThen(); });
    const std::vector<std::string>& entries = job_.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string& entry = entries[i];
      policy_.NameFile(entry, job_.destinationDir + FileTable::FileName(entry));
      Action add;
      if (!entry.empty() && entry.back() == '*')
        add = [&] { table_.MtxAddDir(entry.substr(0, entry.size() >= 3 ? entry.size() - 3 : 0)); };
      else
        add = [&] { table_.AddFile(entry); };
      if (Steps({[&] { ReadSource(add); }}) == Flow::kStop) return false;
    }
    table_.SetPulse(nullptr);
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
  // start; StopRun ends the run, as every No does; Continue after a failed
  // open goes on without a log. False when the run is to end.
  bool OpenLog() {
    if (!job_.saveLog) return true;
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
    if (flow != Flow::kStop) return true;
    // The finish must not write the summary into a log whose header is missing.
    DropLog();
    return false;
  }

  // What the log will hold besides fixed texts, error messages and the
  // regional date and time (which are in the user's own code page); the
  // table is complete by now.
  std::vector<std::string> LogTexts() {
    std::vector<std::string> texts{job_.destinationDir};
    for (const FileTableEntry& row : table_.Rows()) texts.push_back(row.Path);
    return texts;
  }

  void CopyRows() {
    view_.SetProgressLabel(10, "Copying now");
    view_.SetProgressLabel(12, "to");
    const std::int64_t lastIndex = table_.Count() - 1;
    const std::string last = std::to_string(lastIndex);
    if (lastIndex >= 0) {
      copier_ = std::make_unique<FailSafeCopy>(fs_, job_.destinationDir);
      copier_->Begin();
    }
    for (std::int64_t index = 0; index <= lastIndex; ++index) {
      view_.LetPendingEventsRun();
      const std::string source = table_.Row(index).Path;
      if (source.empty()) continue;
      const DestinationName& name = names_[static_cast<size_t>(index)];
      const std::string& target = name.target;
      const std::string counter = "File " + std::to_string(index) + " of " + last;
      policy_.NameFile(source, target);

      bool missing = false;
      Flow flow = Attempt([&] {
        try {
          fullAttributes_ = fs_.GetAttributes(source);
        } catch (const NumberedError& e) {
          if (!SaysNotThere(e.Number())) throw;
          missing = true;
          return;
        }
        // Only the low byte holds the flags the run tells apart (read-only,
        // hidden, system, archive); compressed or not-indexed files carry
        // higher bits and must back up like any other file.
        attributes_ = fullAttributes_ & 0xFF;
      });
      if (flow == Flow::kStop) return;
      // A retry of the attribute read goes straight to the copy step.
      if (flow == Flow::kNext) {
        view_.SetProgressLabel(11, source);
        view_.SetProgressLabel(13, target);
        view_.SetProgressLabel(14, counter);
      }

      flow = missing ? SkipMissingRow(source, target) : CopyStep(source, name);
      if (flow == Flow::kStop) return;
      if (Attempt([&] { view_.SetProgressLabel(14, counter + ", total: " + Megabytes() + " Mb"); }) ==
          Flow::kStop)
        return;
    }
  }

  static std::string Prefix(const std::string& source, const std::string& target) {
    return source + " --> " + target + ", status: ";
  }

  // A source gone since the table was built: warned about and logged on its
  // own line, never copied or counted.
  Flow SkipMissingRow(const std::string& source, const std::string& target) {
    const std::string prefix = Prefix(source, target);
    return Steps({[&] { Log(prefix); }, [] { throw NumberedError(kFileNotFound); },
                  [&] { Log(kLineEnd); }});
  }

  // The archive flag cleared and every other bit kept. Without the flag (1
  // to 31) the value is negative and the file system refuses it with 5,
  // which passes silently.
  int AttributesWithoutArchive() const {
    if (attributes_ & kArchive) return fullAttributes_ & ~kArchive;
    return attributes_ - kArchive;
  }

  Flow CopyStep(const std::string& source, const DestinationName& name) {
    if (job_.incremental && attributes_ == 0) return Flow::kNext;
    const std::string& target = name.target;
    const std::string prefix = Prefix(source, target);
    // A copy that failed and was passed over marks nothing as backed up and
    // counts nothing.
    bool copied = false;
    std::vector<Action> actions;
    actions.push_back([&] {
      copied = false;
      Log(prefix);
    });
    actions.push_back([&] {
      copier_->Copy(source, target);
      copied = true;
      if (name.numbered && numberedTargets_.insert(target).second) numbered_.push_back({source, name});
    });
    if (job_.incremental)
      actions.push_back([&] {
        if (copied) fs_.SetAttributes(source, AttributesWithoutArchive());
      });
    actions.push_back([&] { Log(copied ? std::string("Ok!") + kLineEnd : std::string(kLineEnd)); });
    actions.push_back([&] {
      if (copied) ReadSource([&] { total_ += fs_.FileLength(source); });
    });
    actions.push_back([&] {
      if (copied) ++count_;
    });
    return Steps(actions);
  }

  // After the rows and before the summary: every file written under a
  // numbered name is named in the log, and the user is told once.
  void TellOfNumberedNames() {
    if (numbered_.empty()) return;
    if (logging_) {
      policy_.NameFile(logPath_, logPath_);
      Flow flow = Settle([&] {
        if (log_->LineOpen()) Log(kLineEnd);
      });
      for (size_t i = 0; i < numbered_.size() && flow != Flow::kStop; ++i)
        flow = Settle([&] { Log(KeptAsLine(numbered_[i]) + kLineEnd); });
    }
    prompter_.Show(NumberedNamesWarning(numbered_), Icon::kExclamation, Buttons::kOk);
  }

  // Always completes and never throws: a failed step is retried or given up
  // as the user answers, and the labels, the table, the caption and the
  // pointer are set in any case; an open log is closed.
  void Finish() {
    if (logging_) {
      policy_.NameFile(logPath_, logPath_);
      for (const Action& write : std::vector<Action>{[&] { Log(kLineEnd); },
                                                     [&] { Log(Summary() + kLineEnd); }}) {
        if (Settle(write) == Flow::kStop) break;
      }
      policy_.SetLog(nullptr);
      logging_ = false;
      Attempt([&] { log_->Close(); });
      log_.reset();
    }
    Settle([&] {
      for (int label = 10; label <= 13; ++label) view_.SetProgressLabel(label, "");
    });
    std::string summary;
    Settle([&] { summary = Summary(); });
    Settle([&] { view_.SetProgressLabel(14, summary); });
    table_.Clear();
    Settle([&] { view_.SetCaption("Auto Backup"); });
    Settle([&] { view_.SetBusyPointer(false); });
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
  int attributes_ = 0;      // the low byte; kept when a read fails
  int fullAttributes_ = 0;  // every bit, for the archive change
  std::uint64_t lastEvents_ = 0;
  std::vector<DestinationName> names_;  // one per row of the table
  std::vector<NumberedCopy> numbered_;  // written under a numbered name, in order
  std::unordered_set<std::string> numberedTargets_;
  std::unique_ptr<RunLogFile> log_;
  bool logging_ = false;
  std::unique_ptr<FailSafeCopy> copier_;  // while the rows are copied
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
