#pragma once
// A time of day to the minute. As a start time or an interval, 00:00 means unset.
#include <string>

namespace pelvar {

// The text of an empty masked time box.
inline constexpr const char* kEmptyTimeText = "__:__";

struct TimeOfDay {
  int hours = 0;    // 0..23
  int minutes = 0;  // 0..59

  bool IsSet() const { return hours != 0 || minutes != 0; }
  int MinutesOfDay() const { return hours * 60 + minutes; }
  // "HH:MM", the masked box's text form.
  std::string Text() const;
  // (this + other) in minutes, modulo one day.
  TimeOfDay Plus(const TimeOfDay& other) const;

  static TimeOfDay FromMinutes(int minutesOfDay);
  // Hours, a colon and minutes as the masked box holds them ("07:30").
  // Throws NumberedError(13) for text that is not a valid time: hours above
  // 23, minutes above 59, unfilled positions or anything else.
  static TimeOfDay Parse(const std::string& text);

  friend bool operator==(const TimeOfDay& a, const TimeOfDay& b) {
    return a.hours == b.hours && a.minutes == b.minutes;
  }
  friend bool operator!=(const TimeOfDay& a, const TimeOfDay& b) { return !(a == b); }
};

}  // namespace pelvar
