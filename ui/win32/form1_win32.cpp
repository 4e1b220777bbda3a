// Form1's window: class, creation and the window procedure, which only
// dispatches to the On... handlers.
#include "ui/win32/form1_win32.h"

#include <dbt.h>

#include "platform/win32/utf16_win32.h"
#include "ui/control_names.h"
#include "ui/tray_event.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/controls/dpi_win32.h"
#include "ui/win32/resources/resource_ids.h"

namespace pelvar {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// The window's rectangle, frame included, around the designed client area
// at `dpi`, with the client area's corner at 0,0.
RECT FrameAt(int dpi) {
  const scale::PixelRect client = layout::ClientAt(dpi);
  RECT frame{0, 0, client.Width(), client.Height()};
  win32::AdjustFrameForDpi(frame, kStyle, kExStyle, dpi);
  return frame;
}

}  // namespace

Form1::Form1(HINSTANCE instance, Prompter& prompter, JobValues& values)
    : instance_(instance), prompter_(prompter), values_(values),
      when_(values, prompter, focus_), what_(prompter, focus_), where_(values, prompter, focus_),
      progress_(values, focus_) {}

Form1::~Form1() {
  if (hwnd_ && IsWindow(hwnd_)) {
    KillTimer(hwnd_, ids::kTimer1);
    tray_.Delete();
    DestroyWindow(hwnd_);
  }
  if (trayMenu_) DestroyMenu(trayMenu_);
  if (instanceMutex_) CloseHandle(instanceMutex_);
}

HICON Form1::LoadProgramIcon(int width_metric, int height_metric, int dpi) const {
  return static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(IDI_PELVAR), IMAGE_ICON,
                                       win32::SystemMetricForDpi(width_metric, dpi),
                                       win32::SystemMetricForDpi(height_metric, dpi), 0));
}

void Form1::LoadIcons() {
  HICON oldIcon = icon_, oldSmall = smallIcon_;
  icon_ = LoadProgramIcon(SM_CXICON, SM_CYICON, dpi_);
  smallIcon_ = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON, dpi_);
  if (hwnd_) {
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  }
  // The first pair is the window class's too, and stays.
  if (oldIcon && oldIcon != classIcon_) DestroyIcon(oldIcon);
  if (oldSmall && oldSmall != classSmallIcon_) DestroyIcon(oldSmall);
}

bool Form1::CreateWindowAndControls() {
  // Made at the system's DPI; the monitor it opens on may ask for another.
  dpi_ = win32::SystemDpi();
  LoadIcons();
  // A Unicode window, as its controls are.
  const std::wstring className = Wide(ids::kFormClass);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Form1::WindowProc;
  wc.hInstance = instance_;
  wc.hIcon = classIcon_ = icon_;
  wc.hIconSm = classSmallIcon_ = smallIcon_;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className.c_str();
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  const RECT frame = FrameAt(dpi_);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Centred on the screen's work area.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + (work.right - work.left - width) / 2;
  const int y = work.top + (work.bottom - work.top - height) / 2;

  CreateWindowExW(kExStyle, className.c_str(), Wide(ids::kFormCaption).c_str(), kStyle, x, y, width,
                  height, nullptr, nullptr, instance_, this);
  if (hwnd_ == nullptr) return false;
  const int monitorDpi = win32::WindowDpi(hwnd_);
  if (monitorDpi != dpi_) ApplyDpi(monitorDpi, nullptr);
  return true;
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
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->HandleMessage(message, wparam, lparam);
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT routed = 0;
  if (message != WM_CREATE && host_.Route(message, wparam, lparam, routed)) return routed;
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
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wparam), reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_CLOSE:
      CloseQuery();  // only returns when the close was refused
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession();
    case WM_ACTIVATE:
      if (OnActivate(wparam)) return 0;
      break;
    case FocusPath::kMessage:
      focus_.Deliver();
      return 0;
    case WM_TIMER:
      OnTimer(wparam);
      return 0;
    case WM_POWERBROADCAST:
      OnPowerBroadcast(wparam);
      return TRUE;
    case WM_DEVICECHANGE:
      OnDeviceChange(wparam, lparam);
      return TRUE;
    case kDriveArrivedMessage:
      if (driveArrived_) driveArrived_();
      EndIfAsked();
      return 0;
    case kStartUpMessage:
      if (startUp_) startUp_();
      EndIfAsked();
      return 0;
    case ids::kTrayCallbackMessage:
      OnTrayEvent(lparam);
      return 0;
    case WM_COMMAND:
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
  focus_.Attach(hwnd_);
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

  auto place = [this](int id, auto& control) {
    for (const layout::Row& row : layout::WindowRows())
      if (row.id == id && layout::Create(hwnd_, row, control, dpi_)) placed_.push_back({&row, &control});
  };
  place(ids::kSSTab1, sstab1_);
  for (const char* caption : {"When", "What", "Where", "Progress", "About"}) sstab1_.AddTab(caption);
  sstab1_.SetCurrentTab(kTabWhen);
  place(ids::kCommand3, command3_);
  place(ids::kCommand2, command2_);

  when_.Create(hwnd_, sstab1_);
  what_.Create(hwnd_, sstab1_);
  where_.Create(hwnd_, sstab1_);
  progress_.Create(hwnd_, sstab1_);
  about_.Create(hwnd_, sstab1_);
  // The tab control lies below its pages.
  SetWindowPos(sstab1_.Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  command2_.onClick = focus_.Settled([this] { SendMessageA(hwnd_, WM_CLOSE, 0, 0); });
  CreateTrayMenu();
}

std::vector<layout::Placed> Form1::Layout() const {
  std::vector<layout::Placed> all = placed_;
  for (const Page* page : Pages())
    all.insert(all.end(), page->Placed().begin(), page->Placed().end());
  return all;
}

// At another DPI (the window moved to another monitor, or opened on one):
// the frame takes the suggested rectangle, or keeps its top left corner, and
// every control its box and font at that DPI. Texts, selections and the focus
// stay with the controls, which are only moved.
void Form1::ApplyDpi(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  dpi_ = dpi;
  RECT frame;
  if (suggested) {
    frame = *suggested;
  } else {
    RECT window;
    GetWindowRect(hwnd_, &window);
    frame = FrameAt(dpi_);
    OffsetRect(&frame, window.left - frame.left, window.top - frame.top);
  }
  SetWindowPos(hwnd_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (const layout::Placed& p : placed_) layout::Place(p, dpi_);
  for (Page* page : Pages())
    page->Relayout(dpi_);
  LoadIcons();
  InvalidateRect(hwnd_, nullptr, TRUE);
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
    if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
    return false;
  }
  if (HIWORD(wparam) != 0) return false;  // activated while minimized
  if (!savedFocus_ || !IsWindow(savedFocus_) || !IsWindowVisible(savedFocus_)) return false;
  focus_.SetRestoring(true);
  SetFocus(savedFocus_);
  focus_.SetRestoring(false);
  return true;
}

void Form1::OnTimer(UINT_PTR id) {
  if (id == ids::kTimer1 && tick_) tick_();
  EndIfAsked();
}

// Both notices may come for one wake-up; the scheduler runs a missed
// occurrence once.
void Form1::OnPowerBroadcast(WPARAM event) {
  if ((event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) && resume_) resume_();
  EndIfAsked();
}

// The system sends this to every top-level window and waits: the run, if
// any, starts from the message posted here. A network drive connected
// arrives as a volume too (flagged DBTF_NET).
void Form1::OnDeviceChange(WPARAM event, LPARAM data) {
  if (event != DBT_DEVICEARRIVAL || data == 0) return;
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
  if (header->dbch_devicetype == DBT_DEVTYP_VOLUME) PostMessageW(hwnd_, kDriveArrivedMessage, 0, 0);
}

// Not from inside the run (a timer let through while it writes its index):
// only once it has put its pointer back, its summary written.
void Form1::EndIfAsked() {
  if (endAsked_ && !waiting_ && busy_ == 0) EndProgram();
}

void Form1::OnTrayEvent(LPARAM lparam) {
  // Scaled above about 125 % the window is wider than the event codes.
  if (IsPointerMove(hwnd_, lparam)) return;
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
      // Menus drop the way the user's settings say (right-aligned for some languages).
      const UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
      TrackPopupMenu(trayMenu_, align | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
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
    case ids::kMnuRestoreFiles:
      if (openRestore_) openRestore_();
      break;
    case ids::kMnuBackup:
      if (backupNow_) backupNow_();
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
  if (busy_ == 0) return false;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  return true;
}

void Form1::CreateTrayMenu() {
  trayMenu_ = CreatePopupMenu();
  AppendMenuW(trayMenu_, MF_STRING, ids::kMnuRestore, Wide("Restore").c_str());
  AppendMenuW(trayMenu_, MF_STRING, ids::kMnuRestoreFiles, Wide("Restore files...").c_str());
  AppendMenuW(trayMenu_, MF_STRING, ids::kMnuBackup, Wide("Backup now!").c_str());
  AppendMenuW(trayMenu_, MF_STRING, ids::kMnuQuit, Wide("Quit").c_str());
}

}  // namespace pelvar
