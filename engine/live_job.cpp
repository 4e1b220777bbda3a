/*
 * Fills a job from two sources: selection, options and ticked weekdays come from the window's
 * controls, while the destination, both times and the last run come from the values, not from the
 * boxes' text.
 */
#include "engine/live_job.h"

namespace pelvar {

BackupJob LiveJob(JobControls& controls, const JobValues& values) {
  BackupJob job;
  job.entries = controls.SelectionEntries();
  job.destinationDir = values.destinationDir;
  job.alwaysAtTime = values.alwaysAtTime;
  job.intervalTime = values.intervalTime;
  job.alwaysAtSelected = controls.AlwaysAtSelected();
  job.orEachSelected = controls.OrEachSelected();
  job.daily = controls.DailySelected();
  for (int day = 1; day <= 7; ++day) job.weekdays[day] = controls.WeekdayTicked(day);
  job.saveLog = controls.SaveLog();
  job.incremental = controls.Incremental();
  job.lastRunTime = values.lastRunTime;
  return job;
}

}  // namespace pelvar
