#pragma once
// The pieces of a Windows path the engine's rooms all take apart.
#include <string>
#include <string_view>

namespace pelvar {

// The text after the last backslash; empty when there is none.
inline std::string_view NameAfterLastBackslash(std::string_view path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

}  // namespace pelvar
