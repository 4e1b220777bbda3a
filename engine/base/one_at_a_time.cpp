/*
 * Answers whether a restore or backup may start, and holds the callbacks that wait or stop.
 */
#include "engine/base/one_at_a_time.h"

namespace pelvar {

std::string OneAtATime::RefusalOfRestore() const {
  return BackupRunning() ? kBackupIsRunning : std::string();
}

std::string OneAtATime::RefusalOfBackupByHand() const {
  return restoring_ ? kRestoreIsRunning : std::string();
}

std::function<void()> OneAtATime::RestoreEnds() {
  restoring_ = false;
  std::function<void()> run;
  run.swap(waiting_);
  return run;
}

bool OneAtATime::KeepUntilRestoreEnds(std::function<void()> run) {
  if (!restoring_) return false;
  waiting_ = std::move(run);
  return true;
}

void OneAtATime::StopCheck() {
  std::function<void()> stop;
  // Emptied before the call, so a stop() that comes back into CheckEnds or StopCheck finds nothing
  // left to destroy or repeat.
  stop.swap(stopCheck_);
  if (stop) stop();
}

}  // namespace pelvar
