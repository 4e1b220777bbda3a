#pragma once
// Adding files and directories to the selection list and excluding them.
#include <string>
#include <vector>

#include "engine/base/platform.h"
#include "engine/job/job_views.h"

namespace pelvar {

// The selection list control's own order: case-insensitive, byte by byte
// (the list box compares by the user's locale; this is close for plain
// paths). Equal texts of different case keep their insertion order.
bool SelectionLess(const std::string& a, const std::string& b);

class SelectionList {
 public:
  // The busy pointer shows in `window` for the length of an add.
  SelectionList(FileSystem& fs, Prompter& prompter, SelectionView& view, RunView& window);

  // Some entry equals `text` exactly (case-sensitive, whole text).
  bool IsOnList(const std::string& text);
  // The selected files of File1 ("+Files(s)", double click in File1).
  void AddFiles();
  // Dir1's directory, with all its subdirectories when asked ("+Directory").
  void AddDirectory(bool withSubdirs);
  // Removes every selected entry ("&Exclude", Delete key).
  void ExcludeSelected();

  // Depth first, a directory before its subdirectories, into FoundDirs().
  void WalkSubdirs(const std::string& path);
  const std::vector<std::string>& FoundDirs() const { return foundDirs_; }

 private:
  std::string DirWithBackslash();
  void WarnOrAdd(const std::string& candidate);
  void ShowFailure(int number, const std::string& description);

  FileSystem& fs_;
  Prompter& prompter_;
  SelectionView& view_;
  RunView& window_;
  std::vector<std::string> foundDirs_;
};

}  // namespace pelvar
