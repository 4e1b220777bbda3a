#include "tests/e2e/catch_up_helpers.h"

#include <cstdio>

#include "tests/e2e/driver.h"

namespace pelvar::e2e {

SYSTEMTIME LocalNow(int plus_minutes) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  ULARGE_INTEGER t;
  t.LowPart = ft.dwLowDateTime;
  t.HighPart = ft.dwHighDateTime;
  t.QuadPart += static_cast<long long>(plus_minutes) * 60 * 10000000LL;
  ft.dwLowDateTime = t.LowPart;
  ft.dwHighDateTime = t.HighPart;
  FileTimeToSystemTime(&ft, &st);
  return st;
}

// The regional short time and short date, as the program writes them.
std::string RegionalTimeAndDate(const SYSTEMTIME& st) {
  char time[64] = {}, date[64] = {};
  GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, time, sizeof time);
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date);
  return std::string(time) + " on " + date;
}

std::string HhMm(const SYSTEMTIME& st) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d:%02d", st.wHour, st.wMinute);
  return b;
}

// The record's own form, "2026-12-16 07:30".
std::string RecordStamp(const SYSTEMTIME& st) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
  return b;
}

namespace {

struct BalloonSearch {
  std::string start;
  std::string found;
};

BOOL CALLBACK FindBalloon(HWND hwnd, LPARAM lparam) {
  auto* s = reinterpret_cast<BalloonSearch*>(lparam);
  if (ClassOf(hwnd) != "tooltips_class32") return TRUE;
  wchar_t text[512] = {};
  DWORD_PTR n = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &n);
  char utf8[1024] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  const std::string t = utf8;
  if (t.compare(0, s->start.size(), s->start) != 0) return TRUE;
  s->found = t;
  return FALSE;
}

}  // namespace

// The text of a balloon (the tray draws them as tooltip windows) on the
// desktop that begins with `start`; empty when there is none.
std::string BalloonText(const std::string& start) {
  BalloonSearch search{start, ""};
  EnumWindows(&FindBalloon, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace pelvar::e2e
