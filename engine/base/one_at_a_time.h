#pragma once
// The program does one long thing at a time: a backup run, a restore or a
// check of the backup (which stops at once for either of the others). The
// restore window marks its restore here for its length; a run by hand and a
// restore ask here before they start; a scheduled run that comes during a
// restore is kept here and started as soon as the restore has ended. Knows
// neither the run nor the restore, so that both can stand on it.
#include <functional>
#include <string>

namespace pelvar {

// The refusals, one the mirror of the other.
inline constexpr const char* kBackupIsRunning = "A backup is running; restore when it has finished.";
inline constexpr const char* kRestoreIsRunning = "A restore is running; back up when it has finished.";

class OneAtATime {
 public:
  // `backupRunning` tells whether a backup run (by hand or scheduled) is going on.
  void SetBackupRunning(std::function<bool()> backupRunning) { backupRunning_ = std::move(backupRunning); }

  bool BackupRunning() const { return backupRunning_ && backupRunning_(); }

  // What the user is told when the one asked for cannot start now; empty: it may.
  std::string RefusalOfRestore() const;
  std::string RefusalOfBackupByHand() const;

  // A restore's length. Ending it gives the scheduled run that waited for it
  // (empty when none), for the caller to start at once.
  void RestoreBegins() { restoring_ = true; }
  std::function<void()> RestoreEnds();

  // For the scheduler: true when `run` is kept for the end of the restore
  // going on (one at most: the last that came); false: nothing goes on, run now.
  bool KeepUntilRestoreEnds(std::function<void()> run);

  // --- A check of the backup gives way to every other long job ---
  // `stop` stops the check going on and returns once it has ended.
  void CheckBegins(std::function<void()> stop) { stopCheck_ = std::move(stop); }
  void CheckEnds() { stopCheck_ = nullptr; }
  bool Checking() const { return static_cast<bool>(stopCheck_); }
  // Before a run, a restore or the program's end: the check going on stops.
  void StopCheck();

 private:
  std::function<bool()> backupRunning_;
  bool restoring_ = false;
  std::function<void()> waiting_;
  std::function<void()> stopCheck_;
};

}  // namespace pelvar
