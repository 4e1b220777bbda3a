/*
 * Finds the latest Always-at start time within a stretch of time, by walking back day by day from
 * its end. AlwaysAtOf first copies the window's choices into a plain value, so LatestOccurrence
 * works without the window. The stretch excludes its start and includes its end.
 */
#include "engine/schedule/missed_occurrence.h"

#include "engine/schedule/calendar_minute.h"

namespace pelvar {

AlwaysAtSchedule AlwaysAtOf(const ScheduleView& view, const JobValues& values) {
  AlwaysAtSchedule schedule;
  schedule.alwaysAtSelected = view.IsOptionSelected(ScheduleOption::kAlwaysAt);
  schedule.at = values.alwaysAtTime;
  schedule.daily = view.IsOptionSelected(ScheduleOption::kDaily);
  for (int day = 1; day <= 7; ++day) schedule.weekdays[day] = view.IsWeekdayTicked(day);
  return schedule;
}

std::optional<DateTime> LatestOccurrence(const AlwaysAtSchedule& schedule, const DateTime& after,
                                         const DateTime& upTo) {
  if (!schedule.alwaysAtSelected || !schedule.at.IsSet()) return std::nullopt;
  const long long from = MinuteNumber(after), to = MinuteNumber(upTo);
  if (to <= from) return std::nullopt;
  // The weekdays repeat every seven days: a longer stretch holds its latest
  // occurrence within its last week.
  const long long lastDay = DayNumber(upTo.year, upTo.month, upTo.day);
  // Eight days are tried, since the last day's time may still lie ahead: with only Mondays ticked
  // at 07:30 and `upTo` Monday 07:00, the answer is the Monday before.
  for (long long day = lastDay; day >= lastDay - 7; --day) {
    const long long occurrence = day * 1440 + schedule.at.MinutesOfDay();
    if (occurrence <= from) break;
    if (occurrence > to) continue;
    if (schedule.daily || schedule.weekdays[WeekdayOfDay(day)]) return FromMinuteNumber(occurrence);
  }
  return std::nullopt;
}

}  // namespace pelvar
