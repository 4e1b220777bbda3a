/*
 * Turns times of day into "HH:MM" text and back, and adds them by way of minutes since midnight,
 * so a sum wraps round at the day's end.
 */
#include "engine/job/time_of_day.h"

#include <cctype>
#include <cstdio>

#include "engine/base/numbered_error.h"

namespace pelvar {

std::string TimeOfDay::Text() const {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", hours, minutes);
  return buffer;
}

TimeOfDay TimeOfDay::Plus(const TimeOfDay& other) const {
  return FromMinutes(MinutesOfDay() + other.MinutesOfDay());
}

TimeOfDay TimeOfDay::FromMinutes(int minutesOfDay) {
  // The second modulo brings a negative count into the day: -30 gives 1410, so 23:30, while 1470
  // gives 00:30.
  int m = ((minutesOfDay % 1440) + 1440) % 1440;
  return TimeOfDay{m / 60, m % 60};
}

TimeOfDay TimeOfDay::Parse(const std::string& text) {
  auto digit = [&](size_t i) {
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
      throw NumberedError(kTypeMismatch);
    return text[i] - '0';
  };
  if (text.size() != 5 || text[2] != ':') throw NumberedError(kTypeMismatch);
  int h = digit(0) * 10 + digit(1);
  int m = digit(3) * 10 + digit(4);
  if (h > 23 || m > 59) throw NumberedError(kTypeMismatch);
  return TimeOfDay{h, m};
}

}  // namespace pelvar
