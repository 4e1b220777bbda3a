// Form1's window: class, creation and the window procedure, which only
// dispatches to the On... handlers.
#include <windowsx.h>

#include "engine/copy_run.h"
#include "engine/scheduler.h"
#include "engine/selection_list.h"
#include "engine/settings_store.h"
#include "platform/win32/utf16_win32.h"
#include "ui/drive_change.h"
#include "ui/tray_event.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/form1_drive_view_win32.h"
#include "ui/win32/form1_win32.h"
#include "ui/win32/resources/resource_ids.h"

namespace pelvar {
namespace {

// The designed size, 6135 x 5400 twips at 15 twips per pixel, taken as the
// client area: the buttons below the tabs end at 5295 twips.
constexpr int kClientWidth = 6135 / 15;
// 5400 / 15 gives 360 pixels; the buttons end at 5295 / 15 = 353, which leaves 7 below them.
constexpr int kClientHeight = 5400 / 15;
// Without WS_THICKFRAME and WS_MAXIMIZEBOX the user can't resize the window, and without
// WS_VISIBLE it is created hidden.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

}  // namespace

Form1::Form1(HINSTANCE instance, Form1Services services)
    : instance_(instance), services_(services) {}

// The handle is tested with IsWindow because hwnd_ keeps its value after the window is destroyed.
// DestroyWindow still sends messages through WindowProc to this object, so it runs here while the
// members are alive.
Form1::~Form1() {
  if (hwnd_ && IsWindow(hwnd_)) {
    KillTimer(hwnd_, ids::kTimer1);
    tray_.Delete();
    DestroyWindow(hwnd_);
  }
  if (trayMenu_) DestroyMenu(trayMenu_);
  if (instanceMutex_) CloseHandle(instanceMutex_);
}

bool Form1::CreateWindowAndControls() {
  // Both icons are loaded before CreateWindowExW, since OnCreate hands them to the window during
  // that call.
  icon_ = static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(IDI_PELVAR), IMAGE_ICON,
                                        GetSystemMetrics(SM_CXICON),
                                        GetSystemMetrics(SM_CYICON), 0));
  smallIcon_ = static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(IDI_PELVAR),
                                             IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  // A Unicode window, as its controls are.
  const std::wstring className = Wide(ids::kFormClass);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Form1::WindowProc;
  wc.hInstance = instance_;
  wc.hIcon = icon_;
  wc.hIconSm = smallIcon_;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className.c_str();
  // A class left registered by an earlier Form1 in this process is good enough; any other failure
  // ends the creation.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  // The rectangle grows outwards from the client area, so left and top turn negative and the size
  // has to be taken as a difference.
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Centred on the screen's work area.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Adding work.left matters with a taskbar on the left: for a work area from 60 to 1920 and a
  // width of 420, x is 60 + (1860 - 420) / 2 = 780.
  const int x = work.left + (work.right - work.left - width) / 2;
  const int y = work.top + (work.bottom - work.top - height) / 2;

  // Passing this lets WindowProc find the object; it sets hwnd_ at WM_NCCREATE, and OnCreate runs
  // before this call returns.
  CreateWindowExW(kExStyle, className.c_str(), Wide(ids::kFormCaption).c_str(), kStyle, x, y, width,
                  height, nullptr, nullptr, instance_, this);
  return hwnd_ != nullptr;
}

LRESULT CALLBACK Form1::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Form1* self = nullptr;
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    self = static_cast<Form1*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Form1*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  // Some messages arrive before WM_NCCREATE has stored the object, and others could after
  // WM_NCDESTROY has cleared it; these get the default handling.
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->HandleMessage(message, wparam, lparam);
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT routed = 0;
  // The controls' host sees messages first, except WM_CREATE, because host_ is attached only in
  // OnCreate.
  if (message != WM_CREATE && host_.Route(message, wparam, lparam, routed)) return routed;
  // The message number is known only at run time, so it can't be a case label. A 0 must not match,
  // as it equals WM_NULL, which OnTrayEvent posts.
  if (message == TrayIcon::TaskbarCreatedMessage() && message != 0) {
    tray_.AddAgain();
    return 0;
  }
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_SIZE:
      OnSize(wparam);
      return 0;
    case WM_CLOSE:
      // The message doesn't go on to DefWindowProcW, which would destroy the window at once.
      OnClose();
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession();
    case WM_ACTIVATE:
      // After a restored focus the default handling is skipped, because it would move the focus to
      // the window itself.
      if (OnActivate(wparam)) return 0;
      break;
    case kFocusReactionMessage:
      OnFocusReaction(wparam);
      return 0;
    case WM_TIMER:
      OnTimer(wparam);
      return 0;
    case ids::kTrayCallbackMessage:
      OnTrayEvent(lparam);
      return 0;
    case WM_COMMAND:
      // A zero lparam marks a menu choice; a control's notification carries its window handle
      // here.
      if (lparam == 0) {
        OnMenuCommand(LOWORD(wparam));
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (OnSetCursor()) return TRUE;
      // A control asking first keeps its own pointer.
      if (reinterpret_cast<HWND>(wparam) != hwnd_) return FALSE;
      break;
    case WM_NCDESTROY:
      // Nothing of the window reaches this object any more.
      SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
      host_.Detach();
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Form1::OnCreate() {
  host_.Attach(hwnd_);
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  CreateControls();
  CreateTrayMenu();
  WireReactions();
}

// Minimizing hides the window: the program lives in the tray.
void Form1::OnSize(WPARAM type) {
  if (type == SIZE_MINIMIZED) ShowWindow(hwnd_, SW_HIDE);
}

// As a dialog does: the focused control is remembered when the window is
// deactivated and given back when it is activated again.
bool Form1::OnActivate(WPARAM wparam) {
  if (LOWORD(wparam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    // Only a control of this window is remembered; otherwise the earlier one stays.
    if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
    return false;
  }
  if (HIWORD(wparam) != 0) return false;  // activated while minimized
  // The remembered control may be gone or hidden by now, for instance on a tab no longer shown.
  if (!savedFocus_ || !IsWindow(savedFocus_) || !IsWindowVisible(savedFocus_)) return false;
  // SetFocus delivers its focus messages before it returns, so the flag covers exactly the
  // reactions to this restored focus.
  restoringFocus_ = true;
  SetFocus(savedFocus_);
  restoringFocus_ = false;
  return true;
}

void Form1::OnTimer(UINT_PTR id) {
  if (id == ids::kTimer1 && scheduler_) scheduler_->Tick();
}

void Form1::OnTrayEvent(LPARAM lparam) {
  // The shell puts the event code in lParam; the window measures in pixels.
  const int code = DecodeTrayCode(static_cast<double>(LOWORD(lparam)), CoordinateUnit::kPixels, 1);
  switch (TrayReactionFor(code)) {
    case TrayReaction::kRestore:
      Restore();
      break;
    case TrayReaction::kPopUpMenu: {
      SetForegroundWindow(hwnd_);
      POINT at{};
      GetCursorPos(&at);
      // Without TPM_RETURNCMD the choice comes back as WM_COMMAND with a zero lparam and so
      // reaches OnMenuCommand.
      TrackPopupMenu(trayMenu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
      // Lets the menu close when the user clicks elsewhere.
      PostMessageA(hwnd_, WM_NULL, 0, 0);
      break;
    }
    case TrayReaction::kNone:
      break;
  }
}

void Form1::OnMenuCommand(int id) {
  switch (id) {
    case ids::kMnuRestore:
      Restore();
      break;
    case ids::kMnuBackup:
      OnBackupNow();
      break;
    case ids::kMnuQuit:
      CloseQuery();
      break;
    default:
      break;
  }
}

void Form1::Restore() {
  ShowWindow(hwnd_, SW_RESTORE);
  SetForegroundWindow(hwnd_);
  ShowWindow(hwnd_, SW_SHOW);
}

bool Form1::OnSetCursor() {
  // False leaves the pointer to the window under it and the default handling.
  if (!busy_) return false;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  return true;
}

void Form1::CreateTrayMenu() {
  // The menu belongs to no window, so the destructor has to destroy it.
  trayMenu_ = CreatePopupMenu();
  AppendMenuW(trayMenu_, MF_STRING, ids::kMnuRestore, Wide("Restore").c_str());
  AppendMenuW(trayMenu_, MF_STRING, ids::kMnuBackup, Wide("Backup now!").c_str());
  AppendMenuW(trayMenu_, MF_STRING, ids::kMnuQuit, Wide("Quit").c_str());
}

}  // namespace pelvar
