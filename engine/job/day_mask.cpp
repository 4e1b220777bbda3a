/*
 * Converts the weekday flags to one number and back; index 0 is ignored one way and stays false
 * the other.
 */
#include "engine/job/day_mask.h"

#include "engine/job/whole_number.h"

namespace pelvar {

int DayMask(const std::array<bool, 8>& weekdays) {
  int mask = 0;
  for (int day = 1; day <= 7; ++day)
    if (weekdays[day]) mask |= 1 << (day - 1);
  return mask;
}

std::array<bool, 8> WeekdaysFromNumber(int number) {
  std::array<bool, 8> ticked{};
  for (int day = 7; day >= 1; --day) {
    int weight = 1 << (day - 1);
    // With 10, weight 8 ticks day 4 and leaves 2, which ticks day 2.
    if (number / weight == 1) {
      ticked[day] = true;
      number -= weight;
    }
  }
  return ticked;
}

int ToUnsignedByte(const std::string& text) { return ToWholeNumber(text, 255); }

}  // namespace pelvar
