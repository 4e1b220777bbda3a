#include "platform/win32/clock_win32.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win32/error_map_win32.h"
#include "platform/win32/win32.h"

namespace pelvar {
namespace {

std::string DateText(const DateTime& when, DWORD flags) {
  SYSTEMTIME st = ToSystemTime(when);
  char buffer[128];
  int n = GetDateFormatA(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer, sizeof buffer);
  if (n <= 0) ThrowLastError();
  return std::string(buffer, n - 1);  // n counts the terminating zero
}

std::string TimeText(const DateTime& when, DWORD flags) {
  SYSTEMTIME st = ToSystemTime(when);
  char buffer[128];
  int n = GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer, sizeof buffer);
  if (n <= 0) ThrowLastError();
  return std::string(buffer, n - 1);
}

std::string LocaleText(LCTYPE type) {
  char buffer[32];
  int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer);
  if (n <= 0) ThrowLastError();
  return std::string(buffer, n - 1);
}

// The locale's grouping ("3;0", "3;2;0", "3") in the form NUMBERFMTA takes (3, 32, 30):
// a trailing 0 in the locale text means "repeat the last group", which NUMBERFMTA
// expresses by leaving it off; without it the groups do not repeat, which needs a 0.
UINT Grouping(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  else if (!digits.empty() && digits != "0")
    digits += '0';
  UINT value = 0;
  for (char c : digits) value = value * 10 + static_cast<UINT>(c - '0');
  return value;
}

}  // namespace

SYSTEMTIME ToSystemTime(const DateTime& when) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(when.year);
  st.wMonth = static_cast<WORD>(when.month);
  st.wDay = static_cast<WORD>(when.day);
  st.wDayOfWeek = static_cast<WORD>(when.weekday >= 1 && when.weekday <= 7 ? when.weekday - 1 : 0);
  st.wHour = static_cast<WORD>(when.hour);
  st.wMinute = static_cast<WORD>(when.minute);
  st.wSecond = static_cast<WORD>(when.second);
  return st;
}

DateTime FromSystemTime(const SYSTEMTIME& st) {
  DateTime t;
  t.year = st.wYear;
  t.month = st.wMonth;
  t.day = st.wDay;
  t.hour = st.wHour;
  t.minute = st.wMinute;
  t.second = st.wSecond;
  t.weekday = st.wDayOfWeek + 1;
  return t;
}

DateTime ClockWin32::Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return FromSystemTime(st);
}

// The performance counter runs on every version of the platform and never
// wraps in practice (GetTickCount does after 49 days).
std::uint64_t ClockWin32::Milliseconds() {
  LARGE_INTEGER frequency, count;
  if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&count) ||
      frequency.QuadPart <= 0)
    return GetTickCount();
  const auto ticks = static_cast<std::uint64_t>(count.QuadPart);
  const auto perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
  return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

void ClockWin32::Pause(int milliseconds) { Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0); }

std::string ClockWin32::GeneralDate(const DateTime& when) {
  return DateText(when, DATE_SHORTDATE) + " " + TimeText(when, 0);
}

std::string ClockWin32::ShortTime(const DateTime& when) { return TimeText(when, TIME_NOSECONDS); }

std::string ClockWin32::ShortDate(const DateTime& when) { return DateText(when, DATE_SHORTDATE); }

std::string ClockWin32::StandardNumber(double value) {
  std::string decimal = LocaleText(LOCALE_SDECIMAL);
  std::string thousand = LocaleText(LOCALE_STHOUSAND);
  NUMBERFMTA format{};
  format.NumDigits = 2;
  format.LeadingZero = 1;  // always 0.50, never .50
  format.Grouping = Grouping(LocaleText(LOCALE_SGROUPING));
  format.lpDecimalSep = &decimal[0];
  format.lpThousandSep = &thousand[0];
  format.NegativeOrder = static_cast<UINT>(std::atoi(LocaleText(LOCALE_INEGNUMBER).c_str()));

  // The digits the formatter takes: plain, with '.' as the decimal point.
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  char buffer[512];
  int n = GetNumberFormatA(LOCALE_USER_DEFAULT, 0, digits, &format, buffer, sizeof buffer);
  if (n <= 0) ThrowLastError();
  return std::string(buffer, n - 1);
}

}  // namespace pelvar
