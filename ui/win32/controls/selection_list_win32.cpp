/*
 * Fills a sorted list box and keeps its horizontal scroll range as wide as its texts need. Add
 * measures each text through Widen, which only ever raises the range; Clear and OnDpiChanged
 * therefore set it back to 0 first.
 */
#include "ui/win32/controls/selection_list_win32.h"
#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

bool SelectionList::Create(HWND parent, int id, int x, int y, int w, int h) {
  return CreateChild("LISTBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
                                    LBS_SORT | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
                     WS_EX_CLIENTEDGE, "", parent, id, x, y, w, h);
}

int SelectionList::Add(const std::string& text) {
  int index = static_cast<int>(SendTextMessage(hwnd_, LB_ADDSTRING, 0, text));
  Widen(text);
  return index;
}

// Long paths: let the list scroll sideways far enough to show them.
void SelectionList::Widen(const std::string& text) {
  HDC dc = GetDC(hwnd_);
  // A fresh DC holds the default font; measuring in it would give the wrong width.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0)));
  SIZE size = TextExtentUtf8(dc, text);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  auto extent = SendMessageA(hwnd_, LB_GETHORIZONTALEXTENT, 0, 0);
  // The margin keeps the end of the text off the edge.
  const int wanted = size.cx + Scaled(8);
  if (wanted > extent) SendMessageA(hwnd_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(wanted), 0);
}

// In the new font every path has another width.
void SelectionList::OnDpiChanged() {
  SendMessageA(hwnd_, LB_SETHORIZONTALEXTENT, 0, 0);
  for (int i = 0; i < Count(); ++i) Widen(ItemText(i));
}

void SelectionList::Remove(int index) {
  // The scroll range stays, even if the widest item goes.
  SendMessageA(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void SelectionList::Clear() {
  SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
  SendMessageA(hwnd_, LB_SETHORIZONTALEXTENT, 0, 0);
}

LRESULT SelectionList::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // Both directions of a focus change are reported here, through onFocus and onFocusLost.
  if (ReportFocus(message, wparam, lparam, onFocus, onFocusLost, result)) return result;
  return Default(message, wparam, lparam);
}

}  // namespace pelvar::win32
