// The destination's own folders as the real file system tells folders
// apart: a letter beyond ASCII in another case names the same folder, and a
// folder past the plain path limit is compared whole.
#include <gtest/gtest.h>

#include <string>

#include "engine/run/destination_own_folders.h"
#include "platform/win32/file_system_win32.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

TEST(DestinationOwnFoldersWin32, ComparesAsTheFileSystemOpensThem) {
  testing::TempDir dir;
  FileSystemWin32 fs;
  const CaseFold fold = [&fs](const std::string& text) { return fs.FoldCase(text); };
  // "Dé" made, "DÉ" asked for: the file system finds the same folder.
  const std::string made = dir / "D\xC3\xA9";
  const std::string other = dir / "D\xC3\x89";
  testing::MakeDir(made);
  ASSERT_NE(fs.GetAttributes(other) & kDirectory, 0);
  EXPECT_TRUE(DestinationOwnFolders(made, fold).HoldsEntry(other + "\\*.*"));
  EXPECT_FALSE(DestinationOwnFolders(made, fold).HoldsEntry(dir / "D\xC3\xA9" "2\\*.*"));

  // Past 260 characters, through the long-path form.
  std::string deep = made;
  for (int i = 0; i < 3; ++i) {
    deep += "\\" + std::string(100, static_cast<char>('a' + i));
    testing::MakeDir(deep);
  }
  ASSERT_GT(deep.size(), 300u);
  ASSERT_NE(fs.GetAttributes(deep) & kDirectory, 0);
  EXPECT_TRUE(DestinationOwnFolders(deep, fold).HoldsEntry("\\\\?\\" + deep + "\\*.*"));
  EXPECT_TRUE(DestinationOwnFolders(other, fold).HoldsEntry(deep + "\\x.txt"));
}

}  // namespace
}  // namespace pelvar
