/*
 * Wraps a single-line EDIT control and turns its EN_CHANGE notifications into onChange calls,
 * leaving other notification codes unhandled.
 */
#include "ui/win32/controls/edit_box_win32.h"

namespace pelvar::win32 {

bool EditBox::Create(HWND parent, int id, int x, int y, int w, int h) {
  return CreateChild("EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE, "",
                     parent, id, x, y, w, h);
}

bool EditBox::OnCommand(int code) {
  if (code != EN_CHANGE) return false;
  Fire(onChange);
  return true;
}

}  // namespace pelvar::win32
