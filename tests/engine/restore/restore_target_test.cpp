// Where a restored file goes, in both modes, and the root a restore checks.
#include <gtest/gtest.h>

#include "engine/restore/restore_target.h"

namespace pelvar {
namespace {

// With no folder given the source is its own target. With one, the drive becomes a folder named by
// its capital letter without the colon, and a share goes under UNC, so files of different drives
// or servers cannot meet at one path.
TEST(RestoreTargetTest, InPlaceOrUnderTheFolderByDrive) {
  // 300 characters take the path past the classic Windows limit of 260, the usual reason for a
  // long-path prefix.
  const std::string longName(300, 'n');
  struct Case {
    const char* what;
    std::string source, into, target;
  };
  const Case cases[] = {
      {"in place", "C:\\Users\\me\\a.txt", "", "C:\\Users\\me\\a.txt"},
      {"in place, UNC", "\\\\srv\\share\\a.txt", "", "\\\\srv\\share\\a.txt"},
      {"drive", "C:\\Users\\me\\a.txt", "D:\\Restored", "D:\\Restored\\C\\Users\\me\\a.txt"},
      {"drive letter in lower case, folder with its backslash", "c:\\a.txt", "D:\\Restored\\", "D:\\Restored\\C\\a.txt"},
      {"UNC", "\\\\server\\share\\x\\a.txt", "D:\\Restored", "D:\\Restored\\UNC\\server\\share\\x\\a.txt"},
      {"long-path form of a drive", "\\\\?\\C:\\" + longName + "\\a.txt", "D:\\R",
       "D:\\R\\C\\" + longName + "\\a.txt"},
      {"long-path form of a share", "\\\\?\\UNC\\srv\\sh\\a.txt", "D:\\R", "D:\\R\\UNC\\srv\\sh\\a.txt"},
      {"into a share", "C:\\a.txt", "\\\\nas\\backup", "\\\\nas\\backup\\C\\a.txt"},
      {"no full path", "a.txt", "D:\\R", ""},
      {"a server without a share", "\\\\server", "D:\\R", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RestoreTarget(c.source, c.into), c.target) << c.what;
}

// The root always ends in a backslash, even for a bare \\server\share, and keeps the long-path
// prefix that RestoreTarget drops. A relative path has no root and gives an empty string.
TEST(RestoreTargetTest, TheRootOfAPath) {
  EXPECT_EQ(RootOfPath("C:\\Users\\me\\a.txt"), "C:\\");
  EXPECT_EQ(RootOfPath("\\\\server\\share\\x\\a.txt"), "\\\\server\\share\\");
  EXPECT_EQ(RootOfPath("\\\\server\\share"), "\\\\server\\share\\");
  EXPECT_EQ(RootOfPath("\\\\?\\C:\\x"), "\\\\?\\C:\\");
  EXPECT_EQ(RootOfPath("\\\\?\\UNC\\srv\\sh\\x"), "\\\\?\\UNC\\srv\\sh\\");
  EXPECT_EQ(RootOfPath("relative\\a.txt"), "");
  EXPECT_EQ(FolderOfPath("C:\\Users\\me\\a.txt"), "C:\\Users\\me\\");
}

}  // namespace
}  // namespace pelvar
