#pragma once
// The program's UTF-8 text at the Win32 boundary: wide text for the W
// functions, and the long-path form for every path handed to the file system.
#include <string>
#include <string_view>

#include "platform/win32/utf16.h"

namespace pelvar {

inline std::wstring Wide(std::string_view text) { return utf16::FromUtf8<wchar_t>(text); }

inline std::string Utf8(std::wstring_view text) { return utf16::ToUtf8<wchar_t>(text); }

// A path as the wide file functions take it: long ones in the `\\?\` form.
inline std::wstring WidePath(std::string_view path) {
  return utf16::LongPathForm<wchar_t>(Wide(path));
}

}  // namespace pelvar
