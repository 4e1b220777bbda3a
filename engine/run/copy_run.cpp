#include "engine/run/copy_run.h"

#include <memory>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/run/copy_loop.h"
#include "engine/run/destination_names.h"
#include "engine/run/run_context.h"
#include "engine/run/run_finish.h"
#include "engine/run/run_notices.h"
#include "engine/run/selection_expansion.h"

namespace pelvar {

namespace {

constexpr const char* kLogFileName = "Log Vuvuver.txt";
constexpr int kProgressTab = 3;

// One run from start to finish, as its steps: the expansion of the
// selection, the naming of the destination files, the log's opening, the
// copy loop, the notices and the finish.
class Pass {
 public:
  Pass(FileSystem& fs, Clock& clock, Prompter& prompter, RunView& view, const std::string& windowsDir,
       const BackupJob& job)
      : run_(fs, clock, prompter, view, job, windowsDir + kLogFileName) {}

  // Always ends through the finish, whatever failed on the way.
  void Execute() {
    try {
      Body();
    } catch (const NumberedError& e) {
      run_.policy.Decide(e);
    }
    std::vector<NumberedCopy> numbered;
    if (loop_) {
      loop_->End();
      numbered = loop_->NumberedCopies();
    }
    TellOfNumberedNames(run_, numbered);
    FinishRun(run_);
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
    if (!ExpandSelection(run_)) return;
    // Once, over the complete table: the same selection gives the same names.
    names_ = NameDestinations(run_.table.Rows(), destination,
                              [this](const std::string& path) { return run_.fs.FoldCase(path); });
    run_.view.SetCaption("Doing the backup...");
    if (!run_.log.Open(run_.job.saveLog, destination, run_.table.Rows())) return;
    loop_ = std::make_unique<CopyLoop>(run_, names_);
    loop_->CopyEveryRow();
  }

  RunContext run_;
  std::vector<DestinationName> names_;  // one per row of the table
  std::unique_ptr<CopyLoop> loop_;      // once the log is open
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
