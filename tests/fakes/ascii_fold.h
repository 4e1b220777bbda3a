#pragma once
// The fake file system's case folding (ASCII letters without case), also
// for tests of the naming alone.
#include <cctype>
#include <string>

namespace pelvar::fakes {

inline std::string AsciiFold(const std::string& s) {
  std::string folded = s;
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace pelvar::fakes
