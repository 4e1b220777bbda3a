#pragma once
// The local clock and the user's regional formats.
#include "engine/platform.h"

namespace pelvar {

class ClockWin32 : public Clock {
 public:
  DateTime Now() override;
  std::string GeneralDate(const DateTime& when) override;
  std::string ShortTime(const DateTime& when) override;
  std::string ShortDate(const DateTime& when) override;
  std::string StandardNumber(double value) override;
};

}  // namespace pelvar
