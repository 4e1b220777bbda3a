#pragma once
// A read-only text box (EDIT ES_READONLY): the user cannot type into it, the
// program sets its text.
#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class TextBox : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);

  std::string Text() const { return WindowText(); }
  void SetText(const std::string& text);
  void SelectAll();

  // After the box got the focus, reported from inside the focus change.
  FocusCallback onFocus;

 protected:
  HBRUSH OnCtlColor(HDC dc) override;
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace pelvar::win32
