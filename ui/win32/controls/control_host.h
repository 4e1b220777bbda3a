#pragma once
// Routes the parent window's control notifications to the control that sent
// them, so that the parent's procedure does not decode WM_COMMAND itself.
//
// Use: a ControlHost member of the form; Attach(hwnd) in WM_CREATE (before the
// controls are created: each control registers itself with its parent's host
// in Create); and at the top of the window procedure
//     LRESULT result;
//     if (host_.Route(message, wparam, lparam, result)) return result;
#include <map>

#include "platform/win32/win32.h"

namespace pelvar::win32 {

class Control;

class ControlHost {
 public:
  ControlHost() = default;
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;
  ~ControlHost();

  // Makes this the host of `parent`'s controls (a window property of parent).
  void Attach(HWND parent);
  void Detach();
  HWND Parent() const { return parent_; }

  // The host that Attach put on `parent`, or nullptr.
  static ControlHost* Of(HWND parent);

  void Add(Control& control);
  void Remove(Control& control);
  Control* Find(HWND control) const;

  // Handles WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM and
  // WM_CTLCOLORSTATIC/BTN/EDIT for registered controls. Returns true when the
  // message was handled; then `result` is the value to return.
  bool Route(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

 private:
  HWND parent_ = nullptr;
  std::map<HWND, Control*> controls_;
};

}  // namespace pelvar::win32
