/*
 * Tests whether values survive the code page and can start a profile as UTF-16LE.
 */
#include "engine/job/profile_encoding.h"

#include <memory>

namespace pelvar {

bool FitsCodePage(FileSystem& fs, const std::vector<std::string>& values) {
  // One inexact value decides for all; an empty list fits.
  for (const std::string& value : values)
    if (!fs.ToAnsi(value).exact) return false;
  return true;
}

void StartUtf16Profile(FileSystem& fs, const std::string& path) {
  std::unique_ptr<TextFile> created = fs.CreateText(path);
  created->Write("\xFF\xFE");
  created->Close();
}

}  // namespace pelvar
