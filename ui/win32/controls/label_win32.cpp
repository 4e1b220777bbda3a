#include "ui/win32/controls/label_win32.h"

#include "ui/win32/controls/control_host.h"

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
  SetFont(Font(style.font));
  if (style_.auto_size) FitToText();
  return true;
}

void Label::SetText(const std::string& text) {
  if (style_.transparent) {
    // Nothing paints behind a transparent label: have the parent repaint the old text away.
    HWND parent = GetParent(hwnd_);
    RECT rect;
    GetWindowRect(hwnd_, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    SetWindowTextA(hwnd_, text.c_str());
    RedrawWindow(parent, &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  } else {
    SetWindowTextA(hwnd_, text.c_str());
  }
  if (style_.auto_size) FitToText();
}

// Sizes the label to its text: one line as wide as the text, or, with word
// wrap, the height the text needs at the current width.
void Label::FitToText() {
  std::string text = WindowText();
  RECT rect;
  GetClientRect(hwnd_, &rect);
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, Font(style_.font));
  RECT need = {0, 0, rect.right, 0};
  UINT format = DT_CALCRECT | DT_NOPREFIX | (style_.word_wrap ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextA(dc, text.empty() ? " " : text.c_str(), -1, &need, format);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  int width = style_.word_wrap ? rect.right : need.right;
  SetWindowPos(hwnd_, nullptr, 0, 0, width, need.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH Label::OnCtlColor(HDC dc) {
  if (style_.colour != CLR_INVALID) {
    SetTextColor(dc, style_.colour);
  } else {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  }
  if (style_.transparent) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH LabelCtlColor(HDC dc, HWND control) {
  ControlHost* host = ControlHost::Of(GetParent(control));
  if (host == nullptr) return nullptr;
  auto* label = dynamic_cast<Label*>(host->Find(control));
  if (label == nullptr) return nullptr;
  LRESULT result = 0;
  if (!host->Route(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control), result)) {
    return nullptr;
  }
  return reinterpret_cast<HBRUSH>(result);
}

}  // namespace pelvar::win32
