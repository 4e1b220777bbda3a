#pragma once
// What the kill tests look at after a killed copy run or restore: whole
// files, and what the fail-safe copy's private folder may hold.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/platform.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar::testing {

// Kills per case, and on a loaded machine (where a kill can miss every file
// by chance) more of them, up to the most, until one lands inside a file.
inline constexpr int kKills = 8;
inline constexpr int kMostKills = 32;
inline constexpr const char* kPrivateFolder = "~Vuvuver.tmp";

// Whether the file holds exactly `size` bytes of `c`.
inline bool Holds(const std::string& path, size_t size, char c) {
  bool ok = false;
  const std::string bytes = ReadBytes(path, &ok);
  return ok && bytes.size() == size && bytes.find_first_not_of(c) == std::string::npos;
}

// True when the private folder in `dir` (with its last backslash) holds a
// part of a file, which it may, and nothing but that (and `alsoAllowed`).
inline bool PartInPrivateFolder(FileSystem& fs, const std::string& dir, const std::string& alsoAllowed = "") {
  bool part = false;
  for (const std::string& inside : fs.List(dir + kPrivateFolder + "\\*.*", ListFilter::kEverything)) {
    if (inside == "." || inside == ".." || inside == alsoAllowed) continue;
    EXPECT_EQ(inside, "copy.tmp");
    part = true;
  }
  return part;
}

}  // namespace pelvar::testing
