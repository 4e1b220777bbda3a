/*
 * Registers a window class through the wide API; a class that already exists counts as success, so
 * the call may be repeated for every window.
 */
#include "ui/win32/object_window_win32.h"

namespace pelvar::win32 {

bool RegisterObjectWindowClass(HINSTANCE instance, const std::wstring& name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name.c_str();
  return RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace pelvar::win32
