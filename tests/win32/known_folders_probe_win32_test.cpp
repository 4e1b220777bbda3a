// The two platform questions the data folder is chosen by, for real: the
// user's folders as the shell names them, and whether a folder takes a new file.
#include <gtest/gtest.h>

#include "engine/base/numbered_error.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/known_folders_win32.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(KnownFoldersWin32, NameTheUsersOwnFolders) {
  KnownFoldersWin32 known;
  const std::string roaming = known.RoamingAppData(), local = known.LocalAppData();
  EXPECT_TRUE(IsDirectory(roaming)) << roaming;
  EXPECT_TRUE(IsDirectory(local)) << local;
  EXPECT_NE(roaming, local);
  EXPECT_NE(roaming.back(), '\\');
}

TEST(ProbeNewFileWin32, LeavesNothingBehindAndSaysWhyNot) {
  testing::TempDir dir;
  FileSystemWin32 fs;
  fs.ProbeNewFile(dir.Path());
  fs.ProbeNewFile(dir.Path().substr(0, dir.Path().size() - 1));  // without its backslash
  EXPECT_TRUE(fs.List(dir / "*.*", ListFilter::kEverything) == (std::vector<std::string>{".", ".."}))
      << "the probe left a file";
  try {
    fs.ProbeNewFile(dir / "missing");
    ADD_FAILURE() << "a missing folder took a file";
  } catch (const NumberedError& e) {
    EXPECT_EQ(e.Number(), kPathNotFound);
  }
}

}  // namespace
}  // namespace pelvar
