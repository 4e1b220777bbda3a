#pragma once
// One execution of the backup: expand the selection into the file table, copy
// every row flat into the destination directory, keep the progress labels and
// the run log, and end with the summary.
#include <string>

#include "engine/job/backup_job.h"
#include "engine/base/platform.h"
#include "engine/job/data_folder.h"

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
  // The same for a run the schedule started: what it tells the user goes
  // into a balloon on `tray` (see TellScheduledRunsOn), not a box that would
  // keep an unattended run open.
  void RunScheduled(const BackupJob& job);
  void TellScheduledRunsOn(TrayNotice& tray) { tray_ = &tray; }
  // Asks for confirmation first; runs on Yes.
  void ConfirmAndRun(const BackupJob& job);
  bool InProgress() const { return inProgress_; }

 private:
  FileSystem& fs_;
  Clock& clock_;
  Prompter& prompter_;
  RunView& view_;
  std::string windowsDir_;
  DataFolder* folder_;
  TrayNotice* tray_ = nullptr;
  bool inProgress_ = false;

  void Start(const BackupJob& job, TrayNotice* balloons);
};

}  // namespace pelvar
