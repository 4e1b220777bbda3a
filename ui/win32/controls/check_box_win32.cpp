#include "ui/win32/controls/check_box_win32.h"

namespace pelvar::win32 {

bool CheckBox::Create(HWND parent, int id, int x, int y, int w, int h, const std::string& caption) {
  return CreateChild("BUTTON", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0, caption.c_str(), parent,
                     id, x, y, w, h);
}

bool CheckBox::Checked() const { return SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) {
  SendMessageA(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::Sync() {
  bool now = Checked();
  if (now == checked_) return;
  checked_ = now;
  Fire(onChange);
}

// A user click toggles the box in the button itself; whether that went through
// BM_SETCHECK or not, the click notification catches up with it.
bool CheckBox::OnCommand(int code) {
  if (code != BN_CLICKED) return false;
  Sync();
  return true;
}

LRESULT CheckBox::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (SyncAfterSetter(message, wparam, lparam, result)) return result;
  return Default(message, wparam, lparam);
}

}  // namespace pelvar::win32
