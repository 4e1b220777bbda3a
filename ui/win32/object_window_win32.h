#pragma once
// A top-level window of the program kept by an object of its own: its class
// registered once, and a procedure handing each message to the object the
// window was made with (CreateWindowExW's last argument). The object has a
// member `HWND hwnd_` and `LRESULT HandleMessage(UINT, WPARAM, LPARAM)`; it
// names ObjectWindowProc<itself> a friend.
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
  return self->HandleMessage(message, wparam, lparam);
}

}  // namespace pelvar::win32
