#include "ui/win32/controls/label_win32.h"

#include "ui/win32/controls/control_host.h"
#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

bool Label::Create(HWND parent, int id, int x, int y, int w, int h, const std::string& text,
                   const LabelStyle& style) {
  style_ = style;
  DWORD align = style.centred ? SS_CENTER : (style.word_wrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
  // Labels are not in the tab order; SS_NOPREFIX: "&" in a path is shown as it is.
  if (!CreateChild("STATIC", WS_VISIBLE | align | SS_NOPREFIX, 0, text.c_str(), parent, id, x, y, w,
                   h)) {
    return false;
  }
  SetFont(Font(style.font, dpi_));
  FitBox();
  return true;
}

void Label::SetText(const std::string& text) {
  SetWindowTextUtf8(hwnd_, text);
  if (style_.auto_size) FitToText();
}

// The room the label's text needs in its font: one line, or wrapped at the
// label's width.
RECT Label::TextNeed() const {
  std::string text = WindowText();
  RECT rect;
  GetClientRect(hwnd_, &rect);
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0)));
  RECT need = {0, 0, rect.right, 0};
  UINT format = DT_CALCRECT | DT_NOPREFIX | (style_.word_wrap ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextUtf8(dc, text.empty() ? " " : text, &need, format);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  if (style_.word_wrap) need.right = rect.right;
  return need;
}

// Sizes the label to its text: one line as wide as the text, or, with word
// wrap, the height the text needs at the current width.
void Label::FitToText() {
  const RECT need = TextNeed();
  SetWindowPos(hwnd_, nullptr, 0, 0, need.right, need.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A font's line height does not grow exactly with the DPI: a wrapped label
// whose lines need a pixel more than its scaled box has grows downwards.
void Label::GrowToText() {
  if (!style_.word_wrap || style_.auto_size) return;
  RECT rect;
  GetClientRect(hwnd_, &rect);
  const RECT need = TextNeed();
  if (need.bottom > rect.bottom)
    SetWindowPos(hwnd_, nullptr, 0, 0, rect.right, need.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::FitBox() {
  if (style_.auto_size) FitToText();
  GrowToText();
}

void Label::OnDpiChanged() { FitBox(); }

HBRUSH Label::OnCtlColor(HDC dc) {
  if (style_.colour != CLR_INVALID) {
    SetTextColor(dc, style_.colour);
  } else {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  }
  // Transparent: the text is drawn without a box of its own, over the colour
  // of what lies behind (the window and the tab pages are the button face
  // colour). A hollow brush would leave stale pixels: the window clips its
  // children and the tab control its siblings, so nobody paints under it.
  SetBkMode(dc, style_.transparent ? TRANSPARENT : OPAQUE);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace pelvar::win32
