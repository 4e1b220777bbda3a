#pragma once
// A label (STATIC): font, colour, alignment, word wrap, optional transparent
// background. The colours are applied in WM_CTLCOLORSTATIC, which the parent
// passes on through ControlHost::Route.
#include "ui/win32/controls/control.h"
#include "ui/win32/controls/fonts.h"

namespace pelvar::win32 {

struct LabelStyle {
  FontStyle font;                         // MS Sans Serif 8 pt by default
  COLORREF colour = CLR_INVALID;         // CLR_INVALID: the system's text colour
  bool centred = false;
  bool word_wrap = false;                // false: one line (SS_LEFTNOWORDWRAP when left)
  bool transparent = false;              // text drawn without a background box
  bool auto_size = false;                // fit the width (and height) to the text at Create/SetText
};

class Label : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h, const std::string& text,
              const LabelStyle& style = LabelStyle());
  bool Create(HWND parent, int id, int x, int y, int w, int h) {
    return Create(parent, id, x, y, w, h, "");
  }

  std::string Text() const { return WindowText(); }
  void SetText(const std::string& text);
  const LabelStyle& Style() const { return style_; }

 protected:
  HBRUSH OnCtlColor(HDC dc) override;
  void OnDpiChanged() override;

 private:
  RECT TextNeed() const;
  void FitToText();
  void GrowToText();
  // Both, as the style asks: at creation and at a new DPI.
  void FitBox();
  LabelStyle style_;
};

}  // namespace pelvar::win32
