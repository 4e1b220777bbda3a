#pragma once
// The pieces of a Windows path the engine's rooms all take apart.
#include <cstddef>
#include <string>
#include <string_view>

namespace pelvar {

// The text after the last backslash; empty when there is none.
inline std::string_view NameAfterLastBackslash(std::string_view path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

// The length of UTF-8 text in UTF-16 units, as the platform counts a path.
inline std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a character starts here
    if (byte >= 0xF0) ++units;           // beyond U+FFFF: a surrogate pair
  }
  return units;
}

}  // namespace pelvar
