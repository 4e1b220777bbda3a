#pragma once
// The selection list List1: sorted, extended multi-selection.
#include "ui/win32/controls/list_box_win32.h"

namespace pelvar::win32 {

class SelectionList : public ListBox {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);

  // Adds an item at its sorted place; returns its index.
  int Add(const std::string& text);
  void Remove(int index);
  void Clear();

  // After the list got the focus.
  FocusCallback onFocus;
  // After the list lost the focus, reported from inside the focus change.
  FocusCallback onFocusLost;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnDpiChanged() override;

 private:
  void Widen(const std::string& text);
};

}  // namespace pelvar::win32
