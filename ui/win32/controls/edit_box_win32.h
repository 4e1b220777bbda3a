#pragma once
// A text box the user types into (EDIT); onChange after every change of its text.
#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class EditBox : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);
  std::string Text() const { return WindowText(); }

  std::function<void()> onChange;

 protected:
  bool OnCommand(int code) override;
};

}  // namespace pelvar::win32
