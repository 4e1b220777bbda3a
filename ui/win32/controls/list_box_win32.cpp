/*
 * Reads and sets list box items by sending messages to the control, keeping no copy of them.
 */
#include "ui/win32/controls/list_box_win32.h"

#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

int ListBox::Count() const { return static_cast<int>(SendMessageA(hwnd_, LB_GETCOUNT, 0, 0)); }

std::string ListBox::ItemText(int index) const {
  return ItemTextUtf8(hwnd_, LB_GETTEXTLEN, LB_GETTEXT, index);
}

bool ListBox::Selected(int index) const {
  // A bad index gives LB_ERR, which is negative and so counts as not selected.
  return SendMessageA(hwnd_, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void ListBox::SetSelected(int index, bool selected) {
  SendMessageA(hwnd_, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

}  // namespace pelvar::win32
