#pragma once
// A clock the test sets, with fixed en-US-like formats.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar::fakes {

class FakeClock : public Clock {
 public:
  DateTime now;
  // Minutes added to `now` after every call of Now(), to let time pass in a run.
  int minutesPerCall = 0;
  // The monotonic time; Pause() moves it on, and so does every call of
  // Milliseconds() by `millisecondsPerCall`.
  std::uint64_t milliseconds = 0;
  int millisecondsPerCall = 0;
  std::vector<int> pauses;
  // After `formatsBeforeFailure` more calls, the next `failingFormats` calls
  // of the regional formats fail with `formatFailure`.
  int formatsBeforeFailure = 0;
  int failingFormats = 0;
  int formatFailure = 5;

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
  std::uint64_t Milliseconds() override;
  void Pause(int ms) override;

 private:
  void MaybeFailFormat();
};

}  // namespace pelvar::fakes
