#pragma once
// The local clock and the user's regional formats.
#include "engine/base/platform.h"
#include "platform/win32/win32.h"

namespace pelvar {

class ClockWin32 : public Clock {
 public:
  DateTime Now() override;
  std::string GeneralDate(const DateTime& when) override;
  std::string ShortTime(const DateTime& when) override;
  std::string ShortDate(const DateTime& when) override;
  std::string StandardNumber(double value) override;
  std::uint64_t Milliseconds() override;
  void Pause(int milliseconds) override;
};

// The platform's calendar record and the program's (weekday: Sunday is 0 to
// the platform, 1 to the program).
SYSTEMTIME ToSystemTime(const DateTime& when);
DateTime FromSystemTime(const SYSTEMTIME& st);

}  // namespace pelvar
