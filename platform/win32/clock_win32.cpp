/*
 * Reads the local time and a millisecond counter from the system and formats dates, times and
 * numbers by the user's regional settings. The formatters fill a fixed wide buffer, throw the
 * system's error when the call fails or the text does not fit, and return UTF-8 without the
 * terminating zero. DateTime values pass through ToSystemTime on the way to the system and through
 * FromSystemTime on the way back.
 */
#include "platform/win32/clock_win32.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win32/error_map_win32.h"
#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"

namespace pelvar {
namespace {

std::string DateText(const DateTime& when, DWORD flags) {
  SYSTEMTIME st = ToSystemTime(when);
  wchar_t buffer[128];
  int n = GetDateFormatW(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer, 128);
  if (n <= 0) ThrowLastError();
  return Utf8(std::wstring_view(buffer, n - 1));  // n counts the terminating zero
}

std::string TimeText(const DateTime& when, DWORD flags) {
  SYSTEMTIME st = ToSystemTime(when);
  wchar_t buffer[128];
  int n = GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer, 128);
  if (n <= 0) ThrowLastError();
  return Utf8(std::wstring_view(buffer, n - 1));
}

std::wstring LocaleText(LCTYPE type) {
  wchar_t buffer[32];
  int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 32);
  if (n <= 0) ThrowLastError();
  return std::wstring(buffer, n - 1);
}

// The locale's grouping ("3;0", "3;2;0", "3") in the form NUMBERFMTW takes (3, 32, 30):
// a trailing 0 in the locale text means "repeat the last group", which NUMBERFMTW
// expresses by leaving it off; without it the groups do not repeat, which needs a 0.
UINT Grouping(const std::wstring& text) {
  std::string digits;
  for (wchar_t c : text)
    if (c >= L'0' && c <= L'9') digits += static_cast<char>(c);
  // A lone 0 or an empty text takes neither branch and gives 0, which means no grouping.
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
  // A weekday out of range becomes Sunday's 0; an unset 0 would otherwise wrap to 65535 in the
  // unsigned field.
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
  // Whole seconds and the rest are converted apart, since ticks * 1000 could overflow at a large
  // count. At 10000000 ticks a second, 25000000 ticks give 2 * 1000 + 500 = 2500.
  return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

// A negative wait becomes 0: cast to DWORD, -1 would be INFINITE and the call would never return.
void ClockWin32::Pause(int milliseconds) { Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0); }

std::string ClockWin32::GeneralDate(const DateTime& when) {
  return DateText(when, DATE_SHORTDATE) + " " + TimeText(when, 0);
}

std::string ClockWin32::ShortTime(const DateTime& when) { return TimeText(when, TIME_NOSECONDS); }

std::string ClockWin32::ShortDate(const DateTime& when) { return DateText(when, DATE_SHORTDATE); }

std::string ClockWin32::StandardNumber(double value) {
  std::wstring decimal = LocaleText(LOCALE_SDECIMAL);
  std::wstring thousand = LocaleText(LOCALE_STHOUSAND);
  NUMBERFMTW format{};
  // The same two decimals as the %.2f below, so the formatter has nothing left to round.
  format.NumDigits = 2;
  format.LeadingZero = 1;  // always 0.50, never .50
  format.Grouping = Grouping(LocaleText(LOCALE_SGROUPING));
  // format keeps bare pointers into these two strings, so both must live, unchanged, until
  // GetNumberFormatW returns.
  format.lpDecimalSep = &decimal[0];
  format.lpThousandSep = &thousand[0];
  format.NegativeOrder = static_cast<UINT>(std::wcstol(LocaleText(LOCALE_INEGNUMBER).c_str(), nullptr, 10));

  // The digits the formatter takes: plain, with '.' as the decimal point.
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  const std::wstring wideDigits = Wide(digits);
  wchar_t buffer[512];
  int n = GetNumberFormatW(LOCALE_USER_DEFAULT, 0, wideDigits.c_str(), &format, buffer, 512);
  if (n <= 0) ThrowLastError();
  return Utf8(std::wstring_view(buffer, n - 1));
}

}  // namespace pelvar
