/*
 * Ties a C++ object to one child window through a subclass whose reference data is the object's
 * address. CreateChild makes the window, hooks it and registers it with the parent's ControlHost;
 * after that, messages enter at SubclassProc, go to the virtual OnMessage and continue down the
 * chain through Default. The tie can end from either side: the destructor unhooks a living window,
 * and WM_NCDESTROY clears the handle when the window goes first.
 */
#include "ui/win32/controls/control.h"

#include <commctrl.h>

#include <exception>
#include <vector>

#include "platform/win32/utf16_win32.h"
#include "ui/win32/controls/control_host.h"
#include "ui/win32/controls/fonts.h"
#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

namespace {
constexpr UINT_PTR kSubclassId = 0x5045;  // "PE"
}

Control::~Control() {
  // The subclass holds a raw pointer to this object, so it has to come off before the memory goes.
  // A null handle means there was no window, or that WM_NCDESTROY has already undone both links.
  if (hwnd_ != nullptr) {
    RemoveWindowSubclass(hwnd_, &Control::SubclassProc, kSubclassId);
    if (host_ != nullptr) host_->Remove(*this);
  }
}

bool Control::CreateChild(const char* window_class, DWORD style, DWORD ex_style, const char* text,
                          HWND parent, int id, int x, int y, int w, int h) {
  // Clip siblings: where controls overlap, the one higher in the z-order shows,
  // whichever paints last.
  // Unicode windows: every name shows as it is spelt.
  HWND hwnd = CreateWindowExW(ex_style, Wide(window_class).c_str(), Wide(text).c_str(),
                              style | WS_CHILD | WS_CLIPSIBLINGS, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  if (hwnd == nullptr) return false;
  // The handle is stored before the hook goes in, because Default and the overrides need hwnd_ as
  // soon as WM_SETFONT arrives below. Messages sent inside CreateWindowExW, such as WM_CREATE, are
  // over by now and do not reach OnMessage.
  hwnd_ = hwnd;
  id_ = id;
  SetWindowSubclass(hwnd_, &Control::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(dpi_)), FALSE);
  host_ = ControlHost::Of(parent);
  if (host_ != nullptr) host_->Add(*this);
  return true;
}

std::string Control::WindowText() const {
  return WindowTextUtf8(hwnd_);
}

void Control::Move(int x, int y, int w, int h) { MoveWindow(hwnd_, x, y, w, h, TRUE); }
void Control::Show(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
void Control::Enable(bool enabled) { EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
bool Control::Visible() const { return IsWindowVisible(hwnd_) != FALSE; }
void Control::Focus() { SetFocus(hwnd_); }
bool Control::HasFocus() const { return hwnd_ != nullptr && GetFocus() == hwnd_; }

void Control::SetFont(HFONT font) {
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Control::SetDpi(int dpi) {
  dpi_ = dpi;
  if (hwnd_ != nullptr) OnDpiChanged();
}

LRESULT Control::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return Default(message, wparam, lparam);
}

LRESULT Control::Default(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefSubclassProc(hwnd_, message, wparam, lparam);
}

std::string Control::MessageText(LPARAM lparam) const {
  if (lparam == 0) return std::string();
  if (!IsWindowUnicode(hwnd_)) return reinterpret_cast<const char*>(lparam);
  return Utf8(reinterpret_cast<const wchar_t*>(lparam));
}

LRESULT Control::Raw(UINT message, WPARAM wparam, LPARAM lparam) {
  // The mark covers one arrival: SubclassProc clears it before passing the message on, so whatever
  // the class procedure sends back to the window meanwhile, even the same message, goes through
  // OnMessage again.
  raw_ = true;
  raw_message_ = message;
  LRESULT result = SendMessageA(hwnd_, message, wparam, lparam);
  raw_ = false;
  return result;
}

bool Control::ReportFocus(UINT message, WPARAM wparam, LPARAM lparam,
                          const FocusCallback& onFocus, const FocusCallback& onFocusLost,
                          LRESULT& result) {
  if (message != WM_SETFOCUS && message != WM_KILLFOCUS) return false;
  // The class procedure completes the focus change first, so the callback finds the control in its
  // new state.
  result = Default(message, wparam, lparam);
  const FocusCallback& report = message == WM_SETFOCUS ? onFocus : onFocusLost;
  HWND other = reinterpret_cast<HWND>(wparam);
  if (report) Fire([&] { report(other); });
  return true;
}

void Control::Fire(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    // Handlers settle their own failures; one that escapes must not cross the system's frames.
    OutputDebugStringA("pelvar: control callback failed: ");
    OutputDebugStringA(e.what());
    OutputDebugStringA("\n");
  } catch (...) {
    OutputDebugStringA("pelvar: control callback failed\n");
  }
}

LRESULT CALLBACK Control::SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR /*subclass_id*/, DWORD_PTR ref) {
  auto* self = reinterpret_cast<Control*>(ref);
  // The object may outlive its window, so both pointers are cleared for the destructor. The last
  // call uses the hwnd parameter, as hwnd_ is already null.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, &Control::SubclassProc, kSubclassId);
    if (self->host_ != nullptr) self->host_->Remove(*self);
    self->host_ = nullptr;
    self->hwnd_ = nullptr;
    return DefSubclassProc(hwnd, message, wparam, lparam);
  }
  if (self->raw_ && message == self->raw_message_) {
    self->raw_ = false;
    return DefSubclassProc(hwnd, message, wparam, lparam);
  }
  return self->OnMessage(message, wparam, lparam);
}

}  // namespace pelvar::win32
