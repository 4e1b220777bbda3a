#pragma once
// What the window's list boxes share: their items' texts and selection
// (LB_GETCOUNT, LB_GETTEXT, LB_GETSEL, LB_SETSEL).
#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class ListBox : public Control {
 public:
  int Count() const;
  // The text of item `index`; "" when there is no such item.
  std::string ItemText(int index) const;
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
};

}  // namespace pelvar::win32
