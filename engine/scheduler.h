#pragma once
// Starts runs by itself: the window timer calls Tick() every 59 s, and the
// schedule is read from the window's live controls and values at every tick.
#include <functional>

#include "engine/backup_job.h"
#include "engine/copy_run.h"
#include "engine/job_values.h"
#include "engine/job_views.h"
#include "engine/numbered_error.h"
#include "engine/platform.h"

namespace pelvar {

struct RunHooks {
  std::function<void(const BackupJob&)> run;  // performs one run and returns after it
  std::function<bool()> inProgress;           // a run (by hand or scheduled) is going on
};

// Hooks that start the runs through the window's CopyRun.
inline RunHooks HooksFor(CopyRun& copyRun) {
  return RunHooks{[&copyRun](const BackupJob& job) { copyRun.Run(job); },
                  [&copyRun] { return copyRun.InProgress(); }};
}

class Scheduler {
 public:
  Scheduler(JobViews views, JobValues& values, Clock& clock, Prompter& prompter,
            RunView& view, RunHooks hooks);

  // The timer handler.
  void Tick();
  // The time test, on days that qualify.
  void CheckSchedule();

 private:
  void ScheduledRun();
  bool StartedThisMinute(const DateTime& now) const;
  void Report(const NumberedError& e);

  JobViews views_;
  JobValues& values_;
  Clock& clock_;
  Prompter& prompter_;
  RunView& view_;
  RunHooks hooks_;
  bool running_ = false;
  // Day and minute at which the last Always-at run started (-1: none yet).
  long long lastAlwaysAtStart_ = -1;
};

}  // namespace pelvar
