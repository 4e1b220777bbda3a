#pragma once
// A list box of texts to read (LBS_NOINTEGRALHEIGHT, no selection of its own
// that means anything), with a horizontal scroll for long lines.
#include "ui/win32/controls/list_box_win32.h"

namespace pelvar::win32 {

class TextList : public ListBox {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);
  void Clear();
  void Add(const std::string& text);
};

}  // namespace pelvar::win32
