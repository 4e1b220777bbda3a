#pragma once
// Minutes counted across days, months and years, so that two moments of the
// local calendar compare and subtract simply. The scheduler's gaps and
// occurrences are measured in these.
#include <string>

#include "engine/base/platform.h"

namespace pelvar {

// Minutes since 1970-01-01 00:00 of the same (local) calendar; seconds dropped.
long long MinuteNumber(const DateTime& when);
// The moment of a minute number, seconds zero, weekday filled in.
DateTime FromMinuteNumber(long long minutes);
// Days since 1970-01-01; and the weekday of such a day (1 Sunday .. 7 Saturday).
long long DayNumber(int year, int month, int day);
int WeekdayOfDay(long long dayNumber);

// The fixed, locale-independent text form "2026-12-16 07:30", and its reading:
// nothing for any other text or an impossible date.
std::string MinuteText(const DateTime& when);
bool ParseMinuteText(const std::string& text, DateTime& when);

}  // namespace pelvar
