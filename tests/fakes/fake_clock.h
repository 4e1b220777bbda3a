#pragma once
// A clock the test sets, with fixed en-US-like formats.
#include <string>

#include "engine/platform.h"

namespace pelvar::fakes {

class FakeClock : public Clock {
 public:
  DateTime now;
  // Minutes added to `now` after every call of Now(), to let time pass in a run.
  int minutesPerCall = 0;

  void Set(int hour, int minute, int weekday = 2) {
    now.hour = hour;
    now.minute = minute;
    now.second = 0;
    now.weekday = weekday;
  }

  DateTime Now() override;
  std::string GeneralDate(const DateTime& when) override;  // "12/15/2026 2:05:00 PM"
  std::string ShortTime(const DateTime& when) override;    // "14:05"
  std::string ShortDate(const DateTime& when) override;    // "12/15/2026"
  std::string StandardNumber(double value) override;       // "1,234.57"
};

}  // namespace pelvar::fakes
