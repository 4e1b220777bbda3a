#pragma once
// A top-level window of the program kept by an object of its own: its class
// registered once, and a procedure handing each message to the object the
// window was made with (CreateWindowExW's last argument). The object has a
// member `HWND hwnd_` and `LRESULT HandleMessage(UINT, WPARAM, LPARAM)`; it
// names ObjectWindowProc<itself> a friend. After WM_NCDESTROY its hwnd_ is null.
#include <string>

#include "platform/win32/win32.h"

namespace pelvar::win32 {

// Registers a class of that name with the dialog colour and the arrow; true
// when it is registered (also when it was already).
bool RegisterObjectWindowClass(HINSTANCE instance, const std::wstring& name, WNDPROC proc);

template <class T>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  T* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  const LRESULT result = self->HandleMessage(message, wparam, lparam);
  // The last message: the object no longer has a window.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace pelvar::win32
