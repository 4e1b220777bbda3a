/*
 * Carries text across the line between the program's UTF-8 strings and the wide Win32 calls. Text
 * going in is converted with Wide and kept alive until the call returns; text coming out is read
 * as a length first, then into a zeroed buffer with one more place for the terminator.
 */
#include "ui/win32/controls/wide_text_win32.h"

#include <vector>

#include "platform/win32/utf16_win32.h"

namespace pelvar::win32 {

void SetWindowTextUtf8(HWND hwnd, const std::string& text) { SetWindowTextW(hwnd, Wide(text).c_str()); }

std::string WindowTextUtf8(HWND hwnd) {
  if (hwnd == nullptr) return std::string();
  int length = GetWindowTextLengthW(hwnd);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  int got = GetWindowTextW(hwnd, buffer.data(), length + 1);
  // The count really copied sets the length, since the length asked for may be larger than the
  // text.
  return Utf8(std::wstring_view(buffer.data(), static_cast<size_t>(got > 0 ? got : 0)));
}

LRESULT SendTextMessage(HWND hwnd, UINT message, WPARAM wparam, const std::string& text) {
  const std::wstring wide = Wide(text);
  return SendMessageW(hwnd, message, wparam, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::string ItemTextUtf8(HWND hwnd, UINT lengthMessage, UINT textMessage, int index) {
  LRESULT length = SendMessageW(hwnd, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return std::string();  // LB_ERR and CB_ERR
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  LRESULT got = SendMessageW(hwnd, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (got < 0) return std::string();
  return Utf8(std::wstring_view(buffer.data(), static_cast<size_t>(got)));
}

int DrawTextUtf8(HDC dc, const std::string& text, RECT* rect, UINT format) {
  const std::wstring wide = Wide(text);
  // The count is in UTF-16 units, not UTF-8 bytes: "é" is two bytes but one unit.
  return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect, format);
}

SIZE TextExtentUtf8(HDC dc, const std::string& text) {
  const std::wstring wide = Wide(text);
  SIZE size = {};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

}  // namespace pelvar::win32
