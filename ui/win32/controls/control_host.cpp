/*
 * Takes a notification that reached the parent window, finds the control object behind it and
 * calls that object's handler. Attach stores the host's address as a window property, which Of
 * reads back while a control is being created, so Attach has to come first. The map holds plain
 * pointers that it does not own; Add and Remove keep it in step with the living controls.
 */
#include "ui/win32/controls/control_host.h"

#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

namespace {
constexpr const char* kHostProperty = "PelvarControlHost";
}

ControlHost::~ControlHost() {
  // A control that outlives the host would otherwise call Remove on a destroyed object when it
  // goes.
  for (auto& entry : controls_) entry.second->host_ = nullptr;
  Detach();
}

void ControlHost::Attach(HWND parent) {
  Detach();
  parent_ = parent;
  SetPropA(parent_, kHostProperty, reinterpret_cast<HANDLE>(this));
}

void ControlHost::Detach() {
  if (parent_ != nullptr && IsWindow(parent_)) RemovePropA(parent_, kHostProperty);
  parent_ = nullptr;
}

ControlHost* ControlHost::Of(HWND parent) {
  if (parent == nullptr) return nullptr;
  return reinterpret_cast<ControlHost*>(GetPropA(parent, kHostProperty));
}

void ControlHost::Add(Control& control) {
  if (control.Handle() == nullptr) return;
  controls_[control.Handle()] = &control;
  control.host_ = this;
}

void ControlHost::Remove(Control& control) {
  for (auto it = controls_.begin(); it != controls_.end(); ++it) {
    if (it->second == &control) {
      controls_.erase(it);
      break;
    }
  }
}

Control* ControlHost::Find(HWND control) const {
  auto it = controls_.find(control);
  return it == controls_.end() ? nullptr : it->second;
}

bool ControlHost::Route(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      Control* control = Find(reinterpret_cast<HWND>(lparam));
      // Menu and accelerator commands carry a zero lparam and are left to the parent.
      if (control == nullptr || lparam == 0) return false;
      if (!control->OnCommand(HIWORD(wparam))) return false;
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      Control* control = header != nullptr ? Find(header->hwndFrom) : nullptr;
      if (control == nullptr) return false;
      result = 0;
      // A handler that returns true without setting the result answers 0.
      return control->OnNotify(*header, result);
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      Control* control = item != nullptr ? Find(item->hwndItem) : nullptr;
      if (control == nullptr || !control->OnDrawItem(*item)) return false;
      result = TRUE;
      return true;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item == nullptr || parent_ == nullptr) return false;
      // This structure carries an id but no window handle, so the parent looks the handle up. A
      // control still inside CreateWindowExW is not registered yet, and its request returns false.
      Control* control = Find(GetDlgItem(parent_, static_cast<int>(item->CtlID)));
      if (control == nullptr || !control->OnMeasureItem(*item)) return false;
      result = TRUE;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
      Control* control = Find(reinterpret_cast<HWND>(lparam));
      if (control == nullptr) return false;
      HBRUSH brush = control->OnCtlColor(reinterpret_cast<HDC>(wparam));
      if (brush == nullptr) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pelvar::win32
