#pragma once
// Names the file system tells apart only by letter case (ASCII letters, as
// the profile keys and the program's own file names are).
#include <cctype>
#include <string>

namespace pelvar {

inline bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace pelvar
