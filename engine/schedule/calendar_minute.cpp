/*
 * Converts between calendar dates and one running count of minutes, and between dates and a fixed
 * text form. DayNumber turns a date into days since 1970-01-01, and FromMinuteNumber undoes it
 * with the same era arithmetic, so their constants must change together. ParseMinuteText goes
 * through both, which gives its result a weekday.
 */
#include "engine/schedule/calendar_minute.h"

#include <cstdio>

namespace pelvar {

namespace {
constexpr long long kMinutesPerDay = 1440;

// Rounds toward minus infinity, where plain division rounds toward zero. Minute -1 gives day -1,
// not 0, and so becomes 23:59 of 1969-12-31.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}
}  // namespace

// The proleptic Gregorian calendar, counted in eras of 400 years.
long long DayNumber(int year, int month, int day) {
  // January and February count with the year before, which puts a leap day at the very end of the
  // counted year.
  const long long y = static_cast<long long>(year) - (month <= 2);
  const long long era = FloorDiv(y, 400);
  const long long yearOfEra = y - era * 400;
  // Months count from March: March 1 gives 0, January 1 gives 306.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// 1970-01-01 was a Thursday (5).
int WeekdayOfDay(long long dayNumber) {
  // The remainder is negative for early days: day -5 gives -1, lifted to 6, hence 7, a Saturday.
  long long w = (dayNumber + 4) % 7;
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

long long MinuteNumber(const DateTime& when) {
  return DayNumber(when.year, when.month, when.day) * kMinutesPerDay + when.hour * 60 + when.minute;
}

DateTime FromMinuteNumber(long long minutes) {
  const long long days = FloorDiv(minutes, kMinutesPerDay);
  const long long minuteOfDay = minutes - days * kMinutesPerDay;
  const long long z = days + 719468;
  const long long era = FloorDiv(z, 146097);
  const long long dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes 145999
  // and stays in year 399.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  DateTime when;
  when.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  when.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  when.year = static_cast<int>(yearOfEra + era * 400 + (when.month <= 2));
  when.hour = static_cast<int>(minuteOfDay / 60);
  when.minute = static_cast<int>(minuteOfDay % 60);
  when.second = 0;
  when.weekday = WeekdayOfDay(days);
  return when;
}

std::string MinuteText(const DateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", when.year, when.month, when.day,
                when.hour, when.minute);
  return text;
}

bool ParseMinuteText(const std::string& text, DateTime& when) {
  // Exactly "YYYY-MM-DD HH:MM", digits where digits belong.
  static const char kShape[] = "dddd-dd-dd dd:dd";
  if (text.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  // The shape check has left only digits here, so stoi cannot throw.
  auto number = [&](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const int hour = number(11, 2), minute = number(14, 2);
  // The month is tested before DaysInMonth uses it as an index.
  if (year < 1601 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59)
    return false;
  when = FromMinuteNumber(DayNumber(year, month, day) * kMinutesPerDay + hour * 60 + minute);
  return true;
}

}  // namespace pelvar
