#pragma once
// The weekday choice as the settings file stores it: bit i stands for
// weekday box i + 1 (Sunday = 1, Monday = 2, ... Saturday = 64).
#include <array>
#include <string>

namespace pelvar {

// Index 1 (Sunday) to 7 (Saturday); index 0 is ignored.
int DayMask(const std::array<bool, 8>& weekdays);

// The boxes a stored number ticks: for weight 64 down to 1, a box is ticked
// when the integer quotient by the weight is exactly 1 (so 128..255 tick none).
std::array<bool, 8> WeekdaysFromNumber(int number);

// Text to an unsigned 8-bit number: a decimal number, optionally signed,
// with fraction or exponent, blanks around it allowed, rounded half to even.
// Throws NumberedError 13 for text that is no number, 6 outside 0..255.
int ToUnsignedByte(const std::string& text);

}  // namespace pelvar
