#include "engine/run/copy_run.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/run/copy_loop.h"
#include "engine/run/destination_index.h"
#include "engine/run/destination_own_folders.h"
#include "engine/run/log_only_prompter.h"
#include "engine/run/run_context.h"
#include "engine/run/run_finish.h"
#include "engine/run/run_notices.h"
#include "engine/run/selection_expansion.h"

namespace pelvar {

namespace {

constexpr const char* kLogFileName = "Log Vuvuver.txt";
constexpr int kProgressTab = 3;

// One run from start to finish, as its steps: the destination's index read,
// the expansion of the selection (without the destination's own folders,
// which the log names once), the naming of the destination files, the
// log's opening, the copy loop (which writes the index), the notices and the
// finish.
class Pass {
 public:
  // `unattended`: a scheduled run, whose balloons go to `balloons`.
  Pass(FileSystem& fs, Clock& clock, Prompter& prompter, RunView& view, const std::string& windowsDir,
       const BackupJob& job, DataFolder* folder, bool unattended, TrayNotice* balloons, WaitingWindow* window)
      : run_(fs, clock, unattended ? quiet_ : prompter, view, job, windowsDir + kLogFileName, folder),
        rules_(clock, run_.pulse, window),
        unattended_(unattended) {
    run_.balloons = balloons;
    if (unattended) run_.policy.AnswerWith(rules_);
  }

  // Always ends through the finish, whatever failed on the way. Returns
  // what went wrong.
  RunTrouble Execute() {
    try {
      Body();
    } catch (const NumberedError& e) {
      run_.policy.Decide(e);
    }
    std::vector<NumberedCopy> numbered;
    std::optional<NumberedError> indexFailure;
    if (loop_) {
      loop_->End();
      numbered = loop_->NumberedCopies();
      indexFailure = loop_->IndexFailure();
    }
    TellOfNumberedNames(run_, numbered);
    for (const std::string& line : quiet_.Kept())
      if (run_.log.WriteOwnLine(line) == Flow::kStop) break;
    std::string indexMessage;
    if (loop_)
      indexMessage = TellOfIndexTrouble(run_, index_->Path(), index_->ReadFailure(), indexFailure,
                                        run_.totals.Files() > 0);
    FinishRun(run_);
    // After the summary is in the log: the question may end the process.
    if (!indexMessage.empty() && !unattended_) run_.prompter.Show(indexMessage, Icon::kExclamation, Buttons::kOk);
    return run_.policy.Outcome();
  }

 private:
  void Body() {
    run_.view.SetBusyPointer(true);
    run_.view.ShowTab(kProgressTab);
    run_.totals.Start();
    run_.view.SetCaption("Creating file list...");
    std::string& destination = run_.job.destinationDir;
    // Without a destination every copy would land in the root of the current drive.
    if (destination.empty()) {
      run_.prompter.Show("You must specify the destiny dir.", Icon::kCritical, Buttons::kOk);
      return;
    }
    if (destination.back() != '\\') destination += '\\';
    index_ = std::make_unique<DestinationIndex>(run_.fs, run_.clock, destination);
    index_->Read(run_.pulse.Callback());
    const Expansion expansion = ExpandSelection(run_);
    if (expansion.stopped) return;
    // Once, over the complete table: a source keeps the name the index gives it.
    index_->Name(run_.table.Rows(), run_.pulse.Callback());
    run_.view.SetCaption("Doing the backup...");
    run_.pulse();
    if (!run_.log.Open(run_.job.saveLog, destination, run_.table.Rows(),
                       [this](const RunLogSession::TextTest& fits) { return index_->KeptTextsAll(fits); },
                       run_.pulse.Callback()))
      return;
    // Once, before the rows: no box, no warning; the summary stays as it is.
    if (expansion.destinationLeftOut && run_.log.WriteOwnLine(DestinationLeftOutLine(destination)) == Flow::kStop)
      return;
    loop_ = std::make_unique<CopyLoop>(run_, *index_);
    loop_->CopyEveryRow();
  }

  LogOnlyPrompter quiet_;  // before run_, which speaks through it when unattended
  RunContext run_;
  UnattendedPolicy rules_;
  bool unattended_;
  std::unique_ptr<DestinationIndex> index_;  // once the destination is known
  std::unique_ptr<CopyLoop> loop_;           // once the log is open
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

CopyRun::CopyRun(FileSystem& fs, Clock& clock, Prompter& prompter, RunView& view, std::string windowsDir,
                 DataFolder* folder)
    : fs_(fs), clock_(clock), prompter_(prompter), view_(view), windowsDir_(std::move(windowsDir)), folder_(folder) {}

void CopyRun::Run(const BackupJob& job) { Start(job, false); }

void CopyRun::RunScheduled(const BackupJob& job) { Start(job, true); }

void CopyRun::Start(const BackupJob& job, bool scheduled) {
  // A tick or click let through by a running run must not start a second
  // one over the same table and labels.
  if (inProgress_) return;
  InProgressGuard guard(inProgress_);
  lastTrouble_ = Pass(fs_, clock_, prompter_, view_, windowsDir_, job, folder_, scheduled,
                      scheduled ? tray_ : nullptr, waitingWindow_)
                     .Execute();
}

void CopyRun::ConfirmAndRun(const BackupJob& job) {
  if (inProgress_) return;
  Answer answer = prompter_.Show("This will effectuate the backup now!\n\nConfirm?", Icon::kQuestion,
                                 Buttons::kYesNo);
  if (answer == Answer::kYes) Run(job);
}

}  // namespace pelvar
