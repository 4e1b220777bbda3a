/*
 * Wraps the common date-time picker and reads its value as one decimal number whose numeric order
 * is time order. Create registers the picker class, makes the window, sets the display format and
 * then fills in the local time.
 */
#include "ui/win32/controls/date_time_box_win32.h"

#include <commctrl.h>

namespace pelvar::win32 {

bool DateTimeBox::Create(HWND parent, int id, int x, int y, int w, int h) {
  // The static initialiser runs once, ahead of the first CreateChild that needs the class.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_DATE_CLASSES};
    return InitCommonControlsEx(&common) != FALSE;
  }();
  (void)registered;
  if (!CreateChild("SysDateTimePick32", WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATECENTURYFORMAT, 0, "", parent, id, x,
                   y, w, h))
    return false;
  SendMessageW(hwnd_, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy'-'MM'-'dd HH':'mm"));
  SetNow();
  return true;
}

std::uint64_t DateTimeBox::Minute() const {
  SYSTEMTIME t{};
  // A picker that reports no valid time gives 0.
  if (SendMessageW(hwnd_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID) return 0;
  // Each step shifts by two decimal digits: 2024-03-05 07:09 becomes 202403050709.
  return ((((static_cast<std::uint64_t>(t.wYear) * 100 + t.wMonth) * 100 + t.wDay) * 100 + t.wHour) * 100) +
         t.wMinute;
}

void DateTimeBox::SetNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  now.wSecond = 0;
  now.wMilliseconds = 0;
  SendMessageW(hwnd_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
}

bool DateTimeBox::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.code != DTN_DATETIMECHANGE) return false;
  result = 0;
  Fire(onChange);
  return true;
}

}  // namespace pelvar::win32
