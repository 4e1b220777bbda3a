#pragma once
// One execution of the backup: expand the selection into the file table, copy
// every row flat into the destination directory, keep the progress labels and
// the run log, and end with the summary.
#include <string>

#include "engine/job/backup_job.h"
#include "engine/base/platform.h"

namespace pelvar {

class CopyRun {
 public:
  // `windowsDir` ends in a backslash; the run log lives there.
  CopyRun(FileSystem& fs, Clock& clock, Prompter& prompter, RunView& view, std::string windowsDir);

  // Performs one run over `job`, whose values are taken once at the start.
  // A request while a run is in progress starts nothing.
  void Run(const BackupJob& job);
  // Asks for confirmation first; runs on Yes.
  void ConfirmAndRun(const BackupJob& job);
  bool InProgress() const { return inProgress_; }

 private:
  FileSystem& fs_;
  Clock& clock_;
  Prompter& prompter_;
  RunView& view_;
  std::string windowsDir_;
  bool inProgress_ = false;
};

}  // namespace pelvar
