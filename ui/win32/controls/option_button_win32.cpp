#include "ui/win32/controls/option_button_win32.h"

namespace pelvar::win32 {

// Each button is a dialog group of its own (WS_GROUP): the dialog manager's
// arrow keys would otherwise walk from control to control and click options
// on the way.
bool OptionButton::Create(HWND parent, int id, int x, int y, int w, int h, const std::string& caption) {
  if (!CreateChild("BUTTON", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON, 0, caption.c_str(), parent,
                   id, x, y, w, h)) {
    return false;
  }
  // Keyboard focus arriving on an option does not select it.
  SendMessageA(hwnd_, BM_SETDONTCLICK, TRUE, 0);
  return true;
}

bool OptionButton::Selected() const {
  return SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void OptionButton::SetSelected(bool selected) {
  SendMessageA(hwnd_, BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Compares the button's state with the one last seen: a new selection clears
// the group and is reported; a lost one is only noted.
void OptionButton::Sync() {
  bool now = Selected();
  if (now == selected_) return;
  selected_ = now;
  if (!now) return;
  if (group_ != nullptr) group_->ClearOthers(*this);
  Fire(onSelected);
}

bool OptionButton::OnCommand(int code) {
  if (code != BN_CLICKED) return false;
  // The click a radio button reports when it gets the focus, where the
  // system does not honour BM_SETDONTCLICK.
  if (focusing_) return true;
  // Not automatic: a click selects it here, which reports it.
  SetSelected(true);
  return true;
}

LRESULT OptionButton::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SETFOCUS) {
    focusing_ = true;
    LRESULT result = Default(message, wparam, lparam);
    focusing_ = false;
    return result;
  }
  LRESULT result = 0;
  if (SyncAfterSetter(message, wparam, lparam, result)) return result;
  return Default(message, wparam, lparam);
}

void OptionGroup::Add(OptionButton& option) {
  members_.push_back(&option);
  option.group_ = this;
}

void OptionGroup::ClearOthers(const OptionButton& keep) {
  for (OptionButton* member : members_) {
    if (member == &keep || member->Handle() == nullptr) continue;
    // Noted as unselected before the message, so no report either way.
    member->selected_ = false;
    SendMessageA(member->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

}  // namespace pelvar::win32
