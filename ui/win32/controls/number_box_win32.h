#pragma once
// A small box for a whole number (EDIT ES_NUMBER): digits only, up to
// `digits` of them.
#include <string>

#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class NumberBox : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);

  std::string Text() const { return WindowText(); }
  void SetText(const std::string& text);

  static constexpr int kDigits = 4;
};

}  // namespace pelvar::win32
