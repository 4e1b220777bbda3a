/*
 * Builds a self-contained copy of the job: options, entries and kept days come from the controls,
 * times and destination from JobValues.
 */
#include "engine/job/live_job.h"

namespace pelvar {

std::vector<std::string> EntryTexts(const SelectionView& view) {
  std::vector<std::string> texts;
  for (const ListItem& item : view.Entries()) texts.push_back(item.text);
  return texts;
}

BackupJob LiveJob(const JobViews& views, const JobValues& values) {
  const ScheduleView& schedule = views.schedule;
  BackupJob job;
  job.entries = EntryTexts(views.selection);
  // The value is used, not the text in the destination box.
  job.destinationDir = values.destinationDir;
  // Already parsed, so a half-filled time box cannot make this copy fail.
  job.alwaysAtTime = values.alwaysAtTime;
  job.intervalTime = values.intervalTime;
  job.alwaysAtSelected = schedule.IsOptionSelected(ScheduleOption::kAlwaysAt);
  job.orEachSelected = schedule.IsOptionSelected(ScheduleOption::kOrEach);
  job.daily = schedule.IsOptionSelected(ScheduleOption::kDaily);
  // Copied even when daily is selected; index 0 stays false.
  for (int day = 1; day <= 7; ++day) job.weekdays[day] = schedule.IsWeekdayTicked(day);
  job.saveLog = schedule.SaveLog();
  job.incremental = schedule.Incremental();
  job.keepVersionDays = views.destination.KeepDays();
  job.lastRunTime = values.lastRunTime;
  return job;
}

}  // namespace pelvar
