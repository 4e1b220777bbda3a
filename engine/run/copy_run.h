#pragma once
// One execution of the backup: expand the selection into the file table, copy
// every row flat into the destination directory, keep the progress labels and
// the run log, and end with the summary.
#include <string>

#include "engine/job/backup_job.h"
#include "engine/base/platform.h"
#include "engine/job/data_folder.h"
#include "engine/run/run_trouble.h"
#include "engine/run/unattended_policy.h"

namespace pelvar {

class CopyRun {
 public:
  // `windowsDir` ends in a backslash; the run log lives there: in the data
  // folder `folder`, when one is given.
  CopyRun(FileSystem& fs, Clock& clock, Prompter& prompter, RunView& view, std::string windowsDir,
          DataFolder* folder = nullptr);

  // Performs one run over `job`, whose values are taken once at the start.
  // A request while a run is in progress starts nothing.
  void Run(const BackupJob& job);
  // The same for a run the schedule started: it shows no box. Its questions
  // are answered by the unattended rules, its warnings go to the log only,
  // and what it tells the user goes into a balloon on `tray` (see
  // TellScheduledRunsOn).
  void RunScheduled(const BackupJob& job);
  // `window`, when given, can ask a waiting scheduled run to end.
  void TellScheduledRunsOn(TrayNotice& tray, WaitingWindow* window = nullptr) {
    tray_ = &tray;
    waitingWindow_ = window;
  }
  // Asks for confirmation first; runs on Yes.
  void ConfirmAndRun(const BackupJob& job);
  bool InProgress() const { return inProgress_; }
  // What went wrong in the last run that went through (none before the first).
  const RunTrouble& LastTrouble() const { return lastTrouble_; }

 private:
  FileSystem& fs_;
  Clock& clock_;
  Prompter& prompter_;
  RunView& view_;
  std::string windowsDir_;
  DataFolder* folder_;
  TrayNotice* tray_ = nullptr;
  WaitingWindow* waitingWindow_ = nullptr;
  bool inProgress_ = false;
  RunTrouble lastTrouble_;

  void Start(const BackupJob& job, bool scheduled);
};

}  // namespace pelvar
