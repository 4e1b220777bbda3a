/*
 * Hosts the controls under test in one parent window and clears it between tests. SetUp attaches
 * the fixture's host to that window, and ParentProc then offers it the window's messages, so
 * notifications reach the control objects the way they would in a real window. TearDown undoes
 * this in order: child windows first, then the host, then leftover messages and the temporary
 * directory.
 */
#include "tests/controls/control_fixture.h"

#include <commctrl.h>

#include <vector>

#include "tests/win32/temp_dir_win32.h"

namespace pelvar::win32::testing {

namespace {

constexpr const char* kClass = "PelvarControlTestParent";

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Of finds no host while the window is being created or after Detach; such messages get the
  // default handling.
  if (ControlHost* host = ControlHost::Of(hwnd)) {
    LRESULT result = 0;
    if (host->Route(message, wparam, lparam, result)) return result;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

void RegisterParent() {
  static bool done = false;
  if (done) return;
  INITCOMMONCONTROLSEX init = {sizeof init, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&init);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ParentProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClass;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClassA(&wc);
  done = true;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

using pelvar::testing::RemoveTree;

}  // namespace

// One parent window for all tests: making and destroying a top-level window
// costs Wine seconds. Each test's controls are destroyed at its end.
void ControlTest::SetUp() {
  RegisterParent();
  static HWND parent = CreateWindowExA(0, kClass, "controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                       600, 400, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  parent_ = parent;
  ASSERT_NE(parent_, nullptr);
  host_.Attach(parent_);
}

void ControlTest::TearDown() {
  std::vector<HWND> children;
  EnumChildWindows(parent_, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    // EnumChildWindows also lists grandchildren, and these die with their parent, so a handle
    // collected earlier may be gone by now.
    if (IsWindow(child)) DestroyWindow(child);
  }
  host_.Detach();
  Pump();
  if (!temp_.empty()) RemoveTree(temp_);
}

void ControlTest::Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string ControlTest::TextOf(HWND hwnd) {
  char buffer[512] = "";
  SendMessageA(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

std::string ControlTest::MakeTempDir() {
  char base[MAX_PATH] = "";
  GetTempPathA(sizeof base, base);
  std::string dir = std::string(base) + "pelvar_controls_" + std::to_string(GetCurrentProcessId());
  // The name depends on the process alone, so tests in one run share it; clearing it first gives
  // each caller an empty directory.
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  // The long form: the temporary path may come in 8.3 names.
  char full[MAX_PATH] = "";
  // GetLongPathNameA needs an existing path, hence after CreateDirectoryA. On failure `full` stays
  // empty and TearDown removes nothing.
  GetLongPathNameA(dir.c_str(), full, sizeof full);
  temp_ = full;
  return temp_;
}

void ControlTest::WriteFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ::WriteFile(file, "x", 1, &written, nullptr);
  CloseHandle(file);
}

}  // namespace pelvar::win32::testing
