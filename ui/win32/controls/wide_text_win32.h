#pragma once
// The program's UTF-8 text in and out of windows and controls, through the
// wide functions, so that every name shows as it is spelt.
#include <string>

#include "platform/win32/win32.h"

namespace pelvar::win32 {

void SetWindowTextUtf8(HWND hwnd, const std::string& text);
std::string WindowTextUtf8(HWND hwnd);
// A message whose lparam is a text (LB_ADDSTRING, CB_ADDSTRING, ...).
LRESULT SendTextMessage(HWND hwnd, UINT message, WPARAM wparam, const std::string& text);
// An item's text of a list (LB_GETTEXTLEN, LB_GETTEXT) or a combo box
// (CB_GETLBTEXTLEN, CB_GETLBTEXT); empty for an index out of range.
std::string ItemTextUtf8(HWND hwnd, UINT lengthMessage, UINT textMessage, int index);
int DrawTextUtf8(HDC dc, const std::string& text, RECT* rect, UINT format);
SIZE TextExtentUtf8(HDC dc, const std::string& text);

}  // namespace pelvar::win32
