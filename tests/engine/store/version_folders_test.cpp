/*
 * Checks that a run folder's name and its minute number agree with each other, that minute numbers
 * become elapsed minutes correctly across month and year ends, and that a path is told to lie in a
 * destination's versions folder or outside it.
 */
#include "engine/store/version_folders.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

TEST(VersionFoldersTest, ARunFoldersNameIsItsStartToTheMinute) {
  EXPECT_EQ(RunFolderName(DateTime{2026, 3, 7, 9, 5, 59, 7}), "2026-03-07 09.05");
  EXPECT_EQ(RunFolderMinute("2026-03-07 09.05"), 202603070905u);
  // Anything but the exact form reads as 0: a colon, a one-digit month, month 13, hour 24 or a
  // suffix is enough.
  for (const char* other : {"2026-03-07 09:05", "2026-3-07 09.05", "2026-13-07 09.05", "2026-03-07 24.00",
                            "2026-03-07 09.05 (2)", "notes", "", "2026-03-07 09.6x"})
    EXPECT_EQ(RunFolderMinute(other), 0u) << other;
  // Across a leap day and a year's end.
  EXPECT_EQ(MinutesSinceEpoch(202403010000) - MinutesSinceEpoch(202402282359), 24 * 60 + 1);
  EXPECT_EQ(MinutesSinceEpoch(202701010000) - MinutesSinceEpoch(202612312359), 1);
  EXPECT_EQ(MinutesSinceEpoch(197001010001), 1);
}

TEST(VersionFoldersTest, EntriesInTheVersionsFolderAreToldApart) {
  fakes::FakeFileSystem fs;
  EXPECT_TRUE(InVersionsFolder(fs, "d:\\safe\\versions vuvuver\\2026-01-01 10.00\\*.*", "D:\\Safe\\"));
  EXPECT_TRUE(InVersionsFolder(fs, "D:\\Safe\\Versions Vuvuver\\a.txt", "D:\\Safe\\"));
  // The folder's name must match whole, up to a backslash.
  EXPECT_FALSE(InVersionsFolder(fs, "D:\\Safe\\Versions Vuvuver.txt", "D:\\Safe\\"));
  EXPECT_FALSE(InVersionsFolder(fs, "C:\\Versions Vuvuver\\a.txt", "D:\\Safe\\"));
}

}  // namespace
}  // namespace pelvar
