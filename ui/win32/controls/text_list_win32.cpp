/*
 * Fills an unsorted list box, widening its horizontal scroll range with each longer line.
 */
#include "ui/win32/controls/text_list_win32.h"

#include <algorithm>

#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

bool TextList::Create(HWND parent, int id, int x, int y, int w, int h) {
  return CreateChild("LISTBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT |
                                    LBS_NOTIFY,
                     WS_EX_CLIENTEDGE, "", parent, id, x, y, w, h);
}

void TextList::Clear() {
  SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
  // Add never lowers the range, so emptying the list must reset it.
  SendMessageW(hwnd_, LB_SETHORIZONTALEXTENT, 0, 0);
}

void TextList::Add(const std::string& text) {
  SendTextMessage(hwnd_, LB_ADDSTRING, 0, text);
  // The list scrolls sideways as far as its longest line.
  HDC dc = GetDC(hwnd_);
  // Measured in the list's own font, as a new DC holds another.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  const SIZE size = TextExtentUtf8(dc, text);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  const LRESULT extent = SendMessageW(hwnd_, LB_GETHORIZONTALEXTENT, 0, 0);
  // With a range of 300, a text needing 258 leaves it at 300.
  SendMessageW(hwnd_, LB_SETHORIZONTALEXTENT, std::max<LRESULT>(extent, size.cx + Scaled(8)), 0);
}

}  // namespace pelvar::win32
