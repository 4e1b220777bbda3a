#pragma once
// The window's push button: owner-drawn, bold 9.75 pt MS Sans Serif caption
// with its "&" mnemonic underlined, a flat 3D border, a focus rectangle while
// focused, the caption red while the mouse is over it, and a pointing-hand
// cursor of its own. onClick fires for a mouse click, Space, Enter and BM_CLICK.
#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class PowerButton : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h, const std::string& caption);
  bool Create(HWND parent, int id, int x, int y, int w, int h) {
    return Create(parent, id, x, y, w, h, "");
  }

  void SetCaption(const std::string& caption);
  std::string Caption() const { return WindowText(); }
  // True while the mouse is over the button.
  bool Hot() const { return hot_; }

  std::function<void()> onClick;

  // Colour of the caption while the mouse is over the button.
  static constexpr COLORREF kHotColour = RGB(255, 0, 0);

 protected:
  bool OnCommand(int code) override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void SetHot(bool hot);
  bool hot_ = false;
};

// The buttons' cursor: a pointing hand, made once from bit masks.
HCURSOR PowerButtonCursor();

}  // namespace pelvar::win32
