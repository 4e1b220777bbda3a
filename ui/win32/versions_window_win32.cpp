/*
 * Shows a small window over its owner with a list of rows, and hands the index of the chosen row
 * to onRestore. Open builds the window and its controls, fills the list and disables the owner;
 * Close enables the owner and destroys the window. The buttons, the title bar and Escape all end
 * in Close, because destroying the window any other way would leave the owner disabled.
 */
#include "ui/win32/versions_window_win32.h"

#include <algorithm>

#include "platform/win32/utf16_win32.h"
#include "ui/control_ids.h"
#include "ui/display_scale.h"
#include "ui/win32/controls/dpi_win32.h"

namespace pelvar {
namespace {

// WS_VISIBLE is left out, so the window stays hidden until Open has filled and placed its
// controls.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
constexpr int kWidth = 440, kHeight = 240;  // the client area at 96 DPI

}  // namespace

VersionsWindow::~VersionsWindow() {
  // An owned window is destroyed together with its owner, so the handle may already be dead here.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void VersionsWindow::Open(HWND owner, int dpi, const std::string& source, const std::vector<std::string>& rows) {
  // A window still open for another line goes first, which also enables the owner it had disabled.
  Close();
  owner_ = owner;
  dpi_ = dpi;
  const std::wstring className = Wide(ids::kVersionsClass);
  if (!win32::RegisterObjectWindowClass(instance_, className, &win32::ObjectWindowProc<VersionsWindow>)) return;
  RECT frame{0, 0, scale::Pixels(kWidth, dpi_), scale::Pixels(kHeight, dpi_)};
  win32::AdjustFrameForDpi(frame, kStyle, kExStyle, dpi_);
  RECT over{};
  GetWindowRect(owner, &over);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Centred over the owner: 456 pixels over 800 start 172 in. A window larger than its owner
  // starts at the owner's edge, not before it. The result is not kept here, since hwnd_ is set
  // through the `this` passed along.
  CreateWindowExW(kExStyle, className.c_str(), L"Versions", kStyle,
                  over.left + std::max(0L, (over.right - over.left - width) / 2),
                  over.top + std::max(0L, (over.bottom - over.top - height) / 2), width, height, owner, nullptr,
                  instance_, this);
  if (!hwnd_) return;
  host_.Attach(hwnd_);
  auto make = [this](auto& control, int id, auto... caption) {
    control.SetDpi(dpi_);
    control.Create(hwnd_, id, 0, 0, 1, 1, caption...);
  };
  // The controls start as one pixel at the corner; Arrange gives them their real places below.
  make(source_, ids::kVersionsSource, source);
  make(list_, ids::kVersionsList);
  make(restore_, ids::kVersionsRestore, std::string("Restore"));
  make(close_, ids::kVersionsClose, std::string("Close"));
  for (const std::string& row : rows) list_.Add(row);
  if (!rows.empty()) list_.SetSelected(static_cast<int>(rows.size()) - 1, true);
  restore_.onClick = [this] { OnRestore(); };
  close_.onClick = [this] { Close(); };
  Arrange();
  // Disabled only now, so that the early returns above leave the owner usable.
  EnableWindow(owner_, FALSE);
  ShowWindow(hwnd_, SW_SHOW);
  list_.Focus();
}

void VersionsWindow::Close() {
  if (!hwnd_) return;
  // The owner first, so that it takes the activation back.
  EnableWindow(owner_, TRUE);
  DestroyWindow(hwnd_);
}

void VersionsWindow::OnRestore() {
  // The row is read before Close destroys the list, and the callback runs when the owner is
  // enabled again. Without a selection the window stays open.
  int picked = -1;
  for (int i = 0; i < list_.Count(); ++i)
    if (list_.Selected(i)) picked = i;
  if (picked < 0) return;
  Close();
  if (onRestore) onRestore(static_cast<std::size_t>(picked));
}

void VersionsWindow::Arrange() {
  RECT client;
  GetClientRect(hwnd_, &client);
  auto px = [this](int designed) { return scale::Pixels(designed, dpi_); };
  const int m = px(8), button = px(24), buttonW = px(90), line = px(16);
  source_.Move(m, m, std::max<int>(client.right - 2 * m, 1), line);
  // At 96 DPI a client height of 240 gives top 28 and bottom 200, a list of 172. In a very small
  // window the difference turns negative, hence the floor of 1.
  const int top = m + line + px(4), bottom = client.bottom - m - button - px(8);
  list_.Move(m, top, std::max<int>(client.right - 2 * m, 1), std::max(bottom - top, 1));
  restore_.Move(m, client.bottom - m - button, buttonW, button);
  close_.Move(client.right - m - buttonW, client.bottom - m - button, buttonW, button);
}

LRESULT VersionsWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT routed = 0;
  if (host_.Route(message, wparam, lparam, routed)) return routed;
  switch (message) {
    case WM_SIZE:
      Arrange();
      return 0;
    case WM_CLOSE:
      // Not left to DefWindowProcW, which would destroy the window without enabling the owner.
      Close();
      return 0;
    case WM_COMMAND:
      // Escape, as in a dialog.
      if (LOWORD(wparam) == IDCANCEL && lparam == 0) {
        Close();
        return 0;
      }
      break;
    case WM_NCDESTROY:
      host_.Detach();  // the window's own link is undone by ObjectWindowProc
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace pelvar
