/*
 * Checks how dates turn into minute numbers and a fixed text form, and how the latest scheduled
 * start inside a stretch of time is found. Times are written as text, which D parses into the
 * DateTime values that LatestOccurrence takes, and MinuteText turns the result back into text for
 * comparison. The search tests therefore lean on the conversions: when tests of both groups fail,
 * look at the conversions first.
 */
#include "engine/schedule/missed_occurrence.h"

#include <gtest/gtest.h>

#include "engine/schedule/calendar_minute.h"

namespace pelvar {
namespace {

// Uses EXPECT because the fatal ASSERT macros need a function returning void. A mistyped time
// therefore fails the test but does not stop it.
DateTime D(const char* text) {
  DateTime when;
  EXPECT_TRUE(ParseMinuteText(text, when)) << text;
  return when;
}

TEST(CalendarMinute, CountsAcrossMonthsYearsAndLeapDays) {
  struct Case { const char* text; int weekday; };
  // Weekdays as the calendar has them (1 Sunday .. 7 Saturday).
  const Case cases[] = {
      {"1970-01-01 00:00", 5}, {"2000-02-29 23:59", 3}, {"2026-12-14 07:30", 2},
      {"2026-12-31 23:59", 5}, {"2027-01-01 00:00", 6}, {"2100-03-01 12:00", 2},
      {"1969-12-31 23:59", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime when = D(c.text);
    // The text names no weekday, so this one was worked out from the date while parsing.
    EXPECT_EQ(when.weekday, c.weekday);
    EXPECT_EQ(MinuteText(FromMinuteNumber(MinuteNumber(when))), c.text);
  }
  EXPECT_EQ(MinuteNumber(D("2027-01-01 00:00")) - MinuteNumber(D("2026-12-31 23:59")), 1);
  // 2024 is a leap year: 29 February lies between the two dates, which makes two days of 1440
  // minutes.
  EXPECT_EQ(MinuteNumber(D("2024-03-01 00:00")) - MinuteNumber(D("2024-02-28 00:00")), 2 * 1440);
}

// The form is exactly "YYYY-MM-DD hh:mm": a missing zero, another separator or a space at either
// end is refused, and so is a day or time that does not exist, such as 29 February 2026 or 24:00.
TEST(CalendarMinute, ReadsOnlyTheFixedForm) {
  DateTime when;
  for (const char* bad : {"", "2026-12-14", "2026-12-14 7:30", "14/12/2026 07:30", "2026-13-01 07:30",
                          "2026-02-29 07:30", "2026-12-14 24:00", "2026-12-14 07:60", "2026-12-14T07:30",
                          " 2026-12-14 07:30", "2026-12-14 07:30 ", "20x6-12-14 07:30"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseMinuteText(bad, when));
  }
  ASSERT_TRUE(ParseMinuteText("2028-02-29 00:01", when));
  EXPECT_EQ(MinuteText(when), "2028-02-29 00:01");
}

// Leaves `daily` at its default, which On has to clear before its weekdays decide.
AlwaysAtSchedule Daily(const char* at) {
  AlwaysAtSchedule s;
  s.alwaysAtSelected = true;
  s.at = TimeOfDay::Parse(at);
  return s;
}

// Weekdays are numbered from 1 for Sunday, so {2} is Monday and {4} Wednesday. An empty list
// leaves a schedule that has no day to run on.
AlwaysAtSchedule On(const char* at, std::initializer_list<int> weekdays) {
  AlwaysAtSchedule s = Daily(at);
  s.daily = false;
  for (int day : weekdays) s.weekdays[day] = true;
  return s;
}

TEST(MissedOccurrence, LatestQualifyingOccurrenceInsideTheStretch) {
  AlwaysAtSchedule notSelected = Daily("07:30");
  notSelected.alwaysAtSelected = false;
  struct Case {
    const char* name;
    AlwaysAtSchedule schedule;
    const char* after;
    const char* upTo;
    const char* expected;  // "" for none
  };
  const Case cases[] = {
      {"one inside", Daily("07:30"), "2026-12-14 07:00", "2026-12-14 09:00", "2026-12-14 07:30"},
      {"the latest of three", Daily("07:30"), "2026-12-12 08:00", "2026-12-15 09:00", "2026-12-15 07:30"},
      {"the end of the stretch belongs to it", Daily("07:30"), "2026-12-14 07:00", "2026-12-14 07:30",
       "2026-12-14 07:30"},
      {"its start does not", Daily("07:30"), "2026-12-14 07:30", "2026-12-14 09:00", ""},
      {"before the occurrence of its last day", Daily("07:30"), "2026-12-13 08:00", "2026-12-14 07:29", ""},
      {"across the year's end", Daily("23:59"), "2026-12-31 23:00", "2027-01-01 01:00", "2026-12-31 23:59"},
      {"Monday ticked, Tuesday to Sunday slept through", On("07:30", {2}), "2026-12-14 08:00",
       "2026-12-20 23:00", ""},
      {"the ticked Monday inside a week", On("07:30", {2}), "2026-12-09 08:00", "2026-12-16 09:00",
       "2026-12-14 07:30"},
      {"a month off: last week's ticked day", On("07:30", {4}), "2026-11-01 00:00", "2026-12-14 09:00",
       "2026-12-09 07:30"},
      {"no day ticked", On("07:30", {}), "2026-11-01 00:00", "2026-12-14 09:00", ""},
      {"start time unset", Daily("00:00"), "2026-12-13 00:00", "2026-12-15 09:00", ""},
      {"always at not selected", notSelected, "2026-12-13 00:00", "2026-12-15 09:00", ""},
      {"a stretch backwards (clock set back)", Daily("07:30"), "2026-12-15 09:00", "2026-12-14 09:00", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stretch leaves out `after` and includes `upTo`. With 07:30 as the start time, a stretch
    // from 07:30 to 09:00 finds nothing, while one from 07:00 to 07:30 finds 07:30; two stretches
    // that meet there count it once.
    std::optional<DateTime> found = LatestOccurrence(c.schedule, D(c.after), D(c.upTo));
    EXPECT_EQ(found ? MinuteText(*found) : "", c.expected);
    if (found) {
      // MinuteText does not show the weekday, so a wrong one would pass the comparison above.
      EXPECT_EQ(found->weekday, D(c.expected).weekday);
    }
  }
}

}  // namespace
}  // namespace pelvar
