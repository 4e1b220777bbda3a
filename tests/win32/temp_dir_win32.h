#pragma once
// A fresh directory under the temporary directory for one test, removed with
// everything in it afterwards; and small helpers on real files. Paths are
// UTF-8, long ones welcome.
#include <string>

#include "platform/win32/win32.h"

namespace pelvar::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory's path with a trailing backslash.
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Writes `content` to `path` exactly, replacing the file; false on failure.
bool WriteBytes(const std::string& path, const std::string& content);
// The whole content of `path`; sets `ok` false when it cannot be read.
std::string ReadBytes(const std::string& path, bool* ok = nullptr);
void MakeDir(const std::string& path);
// Deletes a directory tree, whatever its attributes.
void RemoveTree(const std::string& path);

}  // namespace pelvar::testing
