/*
 * Creates a right-aligned digits-only edit box and sets its text.
 */
#include "ui/win32/controls/number_box_win32.h"

#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

bool NumberBox::Create(HWND parent, int id, int x, int y, int w, int h) {
  if (!CreateChild("EDIT", WS_VISIBLE | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL | ES_RIGHT, WS_EX_CLIENTEDGE, "",
                   parent, id, x, y, w, h))
    return false;
  // The limit binds what the user enters, not text the program sets.
  SendMessageA(hwnd_, EM_LIMITTEXT, kDigits, 0);
  return true;
}

void NumberBox::SetText(const std::string& text) { SetWindowTextUtf8(hwnd_, text); }

}  // namespace pelvar::win32
