#pragma once
// The encoding of a new profile file. It stays 8-bit, as older copies of the
// program read it, while every value fits the code page; otherwise it is
// started as UTF-16LE: a file that holds only the byte-order mark, which the
// profile functions then keep, so no name turns into question marks.
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar {

bool FitsCodePage(FileSystem& fs, const std::vector<std::string>& values);
// Creates `path` holding only the UTF-16LE byte-order mark. Throws NumberedError.
void StartUtf16Profile(FileSystem& fs, const std::string& path);

}  // namespace pelvar
