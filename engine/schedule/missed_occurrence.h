#pragma once
// Which Always-at occurrence a stretch of time held that no tick saw: the
// decision behind catching up after sleep, hibernation or a switched-off
// computer. The interval mode never catches up.
#include <array>
#include <optional>

#include "engine/job/job_values.h"
#include "engine/job/job_views.h"
#include "engine/base/platform.h"
#include "engine/job/time_of_day.h"

namespace pelvar {

// The part of the schedule that fixes the Always-at occurrences.
struct AlwaysAtSchedule {
  bool alwaysAtSelected = false;
  TimeOfDay at;  // 00:00 = unset: no occurrence at all
  bool daily = true;
  std::array<bool, 8> weekdays{};  // index 1 (Sunday) to 7 (Saturday)

  friend bool operator==(const AlwaysAtSchedule& a, const AlwaysAtSchedule& b) {
    return a.alwaysAtSelected == b.alwaysAtSelected && a.at == b.at && a.daily == b.daily &&
           a.weekdays == b.weekdays;
  }
  friend bool operator!=(const AlwaysAtSchedule& a, const AlwaysAtSchedule& b) { return !(a == b); }
};

// As the window holds it right now.
AlwaysAtSchedule AlwaysAtOf(const ScheduleView& view, const JobValues& values);

// The latest occurrence later than `after` and not later than `upTo`
// (compared to the minute), on a day that qualifies; none when there is
// none, when Always at is not selected or its time is unset.
std::optional<DateTime> LatestOccurrence(const AlwaysAtSchedule& schedule, const DateTime& after,
                                         const DateTime& upTo);

}  // namespace pelvar
