/*
 * Checks the clock's date, time and number texts against the user's own locale, reading its
 * pictures and separators from the platform separately. The tests with literal English texts skip
 * themselves under any other locale. Formatting tests share one fixed moment, so only the test of
 * the current time depends on when it runs.
 */
#include "platform/win32/clock_win32.h"

#include <gtest/gtest.h>

#include "platform/win32/win32.h"

namespace pelvar {
namespace {

// Day of the week of a date, 1 for Sunday (Zeller's congruence).
int Weekday(int y, int m, int d) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  // Adding 5 times the century equals subtracting it twice, modulo 7, and keeps the sum from going
  // negative. For 12/5/2026: 5 + 33 + 26 + 6 + 5 + 100 = 175, so h is 0, and the next line turns
  // that into 7, Saturday.
  int h = (d + 13 * (m + 1) / 5 + y % 100 + (y % 100) / 4 + (y / 100) / 4 + 5 * (y / 100)) % 7;
  return (h + 6) % 7 + 1;  // Zeller's 0 is Saturday
}


// The date or time formatted with the locale's own picture for it, read separately.
std::string Pictured(const DateTime& when, bool date, LCTYPE pictureType) {
  char picture[80];
  int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, pictureType, picture, sizeof picture);
  // A marker text makes the comparison fail with a readable reason.
  if (n <= 0) return "<no picture>";
  SYSTEMTIME st = ToSystemTime(when);
  char out[128];
  n = date ? GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, picture, out, sizeof out)
           : GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, picture, out, sizeof out);
  // The count includes the terminating null, which the string must not keep.
  return n > 0 ? std::string(out, n - 1) : "<format failed>";
}

bool UserLocaleIsEnUs() { return GetUserDefaultLCID() == 0x0409; }

DateTime Sample() {
  DateTime when;
  when.year = 2026;
  when.month = 12;
  when.day = 5;
  when.hour = 14;
  // Minute and second differ so that the short time can be searched for "05" and for the absence
  // of "09".
  when.minute = 5;
  when.second = 9;
  when.weekday = 7;
  return when;
}

TEST(ClockWin32, NowIsAConsistentLocalDateAndTime) {
  ClockWin32 clock;
  DateTime now = clock.Now();
  EXPECT_GE(now.year, 2000);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
  EXPECT_EQ(now.weekday, Weekday(now.year, now.month, now.day));
}

TEST(ClockWin32, DateAndTimeFollowTheLocalesPictures) {
  ClockWin32 clock;
  const DateTime when = Sample();
  const std::string shortDate = Pictured(when, true, LOCALE_SSHORTDATE);
  EXPECT_EQ(clock.ShortDate(when), shortDate);
  EXPECT_EQ(clock.GeneralDate(when), shortDate + " " + Pictured(when, false, LOCALE_STIMEFORMAT));
  // The short time has no seconds.
  EXPECT_EQ(clock.ShortTime(when).find("09"), std::string::npos) << clock.ShortTime(when);
  EXPECT_NE(clock.ShortTime(when).find("05"), std::string::npos) << clock.ShortTime(when);
}

TEST(ClockWin32, EnglishUsFormats) {
  if (!UserLocaleIsEnUs()) GTEST_SKIP() << "the user locale is not en-US";
  ClockWin32 clock;
  const DateTime when = Sample();
  EXPECT_EQ(clock.ShortDate(when), "12/5/2026");
  EXPECT_EQ(clock.ShortTime(when), "2:05 PM");
  EXPECT_EQ(clock.GeneralDate(when), "12/5/2026 2:05:09 PM");
  DateTime morning = when;
  // Midnight is the hour that a 12-hour clock writes as 12, not 0.
  morning.hour = 0;
  morning.minute = 0;
  EXPECT_EQ(clock.ShortTime(morning), "12:00 AM");
}

TEST(ClockWin32, StandardNumberHasTwoDecimalsAndThousandsSeparators) {
  if (!UserLocaleIsEnUs()) GTEST_SKIP() << "the user locale is not en-US";
  ClockWin32 clock;
  struct Case {
    double value;
    const char* text;
  };
  // Rounding can lengthen a number: 999.999 carries up to 1,000.00 and so gains a separator, while
  // 0.004 rounds down to 0.00.
  const Case cases[] = {
      {0, "0.00"},          {0.004, "0.00"},         {0.5, "0.50"},
      {12.5, "12.50"},      {999.999, "1,000.00"},   {1234.5678, "1,234.57"},
      {1234567.891, "1,234,567.89"}, {2047.99, "2,047.99"}, {-1234.5, "-1,234.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(clock.StandardNumber(c.value), c.text) << c.value;
}

TEST(ClockWin32, StandardNumberUsesTheLocalesSeparators) {
  char decimal[8], thousand[8];
  ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal), 0);
  ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand, sizeof thousand), 0);
  ClockWin32 clock;
  // Any locale groups at least the three digits left of the decimal point.
  EXPECT_EQ(clock.StandardNumber(1234.5), std::string("1") + thousand + "234" + decimal + "50");
  EXPECT_EQ(clock.StandardNumber(3.14159), std::string("3") + decimal + "14");
}

}  // namespace
}  // namespace pelvar
