#pragma once
// The DPI a window is drawn at, and the system's sizes for a DPI. The
// per-monitor functions are looked up at run time: older Windows lacks them
// and gets the system DPI, which is then every window's.
#include "platform/win32/win32.h"

namespace pelvar::win32 {

// The system's DPI (the one the program starts with).
int SystemDpi();
// The DPI of the monitor `window` is on (the system DPI where Windows has no
// per-monitor DPI).
int WindowDpi(HWND window);
// A system metric (SM_CXSMICON, ...) at `dpi`.
int SystemMetricForDpi(int index, int dpi);
// The window rectangle for a client rectangle, with the frame at `dpi`.
void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD ex_style, int dpi);

}  // namespace pelvar::win32
