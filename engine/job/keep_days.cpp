/*
 * Turns stored or typed text into a day count; bad stored text throws, bad typed text gives the
 * default.
 */
#include "engine/job/keep_days.h"

#include "engine/job/whole_number.h"

namespace pelvar {

int KeepDaysFromStored(const std::string& value) {
  if (value.empty()) return kDefaultKeepDays;
  return ToWholeNumber(value, kMostKeepDays);
}

int KeepDaysFromBox(const std::string& text) {
  if (text.empty()) return kDefaultKeepDays;
  int days = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return kDefaultKeepDays;
    days = days * 10 + (c - '0');
    // Tested after each digit, so a long number stops before days can overflow.
    if (days > kMostKeepDays) return kMostKeepDays;
  }
  return days;
}

}  // namespace pelvar
