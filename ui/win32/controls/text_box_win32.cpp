/*
 * Wraps a read-only edit that keeps the look of a normal text box and reports getting the focus.
 */
#include "ui/win32/controls/text_box_win32.h"
#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

bool TextBox::Create(HWND parent, int id, int x, int y, int w, int h) {
  return CreateChild("EDIT", WS_VISIBLE | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL | ES_LEFT,
                     WS_EX_CLIENTEDGE, "", parent, id, x, y, w, h);
}

void TextBox::SetText(const std::string& text) { SetWindowTextUtf8(hwnd_, text); }

// From 0 to -1 means the whole text, whatever its length.
void TextBox::SelectAll() { SendMessageA(hwnd_, EM_SETSEL, 0, -1); }

// A read-only edit asks for the static colours; it keeps the white of a text box.
HBRUSH TextBox::OnCtlColor(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  // A system brush: nobody has to delete it.
  return GetSysColorBrush(COLOR_WINDOW);
}

LRESULT TextBox::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // The empty callback means that losing the focus is not reported.
  if (ReportFocus(message, wparam, lparam, onFocus, FocusCallback(), result)) return result;
  return Default(message, wparam, lparam);
}

}  // namespace pelvar::win32
