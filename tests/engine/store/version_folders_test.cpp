#include "engine/store/version_folders.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

TEST(VersionFoldersTest, ARunFoldersNameIsItsStartToTheMinute) {
  EXPECT_EQ(RunFolderName(DateTime{2026, 3, 7, 9, 5, 59, 7}), "2026-03-07 09.05");
  EXPECT_EQ(RunFolderMinute("2026-03-07 09.05"), 202603070905u);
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
  EXPECT_FALSE(InVersionsFolder(fs, "D:\\Safe\\Versions Vuvuver.txt", "D:\\Safe\\"));
  EXPECT_FALSE(InVersionsFolder(fs, "C:\\Versions Vuvuver\\a.txt", "D:\\Safe\\"));
}

// What a restore reads: one listing of the versions folder and one of each
// run folder, each name's versions oldest first with their lengths.
TEST(VersionFoldersTest, TheCatalogGivesEachNamesVersionsOldestFirstFromOneListingPerFolder) {
  fakes::FakeFileSystem fs;
  const std::string v = "D:\\Safe\\Versions Vuvuver\\";
  fs.AddFile(v + "2026-12-15 14.05\\Report.doc", "15th");
  fs.AddFile(v + "2026-12-01 08.00\\report.doc", "the 1st");
  fs.AddFile(v + "2026-12-01 08.00\\other.txt", "o");
  fs.AddFile(v + "2026-12-10 08.00\\other.txt", "o");
  fs.AddDir(v + "not a run");
  fs.AddFile(v + "not a run\\report.doc", "ignored");
  VersionCatalog catalog;
  fs.calls.clear();
  catalog.Read(fs, "D:\\Safe\\");
  size_t listings = 0;
  for (const std::string& call : fs.calls) listings += call.rfind("List ", 0) == 0;
  EXPECT_EQ(listings, 4u);  // the versions folder and its three run folders

  EXPECT_EQ(catalog.Count("REPORT.DOC"), 2u);
  EXPECT_EQ(catalog.Count("other.txt"), 2u);
  EXPECT_EQ(catalog.Count("none.txt"), 0u);
  const std::vector<KeptVersion> report = catalog.Versions("report.doc");
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0].minute, 202612010800u);
  EXPECT_EQ(report[0].length, 7);
  EXPECT_EQ(report[0].path, v + "2026-12-01 08.00\\report.doc");
  EXPECT_EQ(report[1].minute, 202612151405u);
  EXPECT_EQ(report[1].length, 4);

  VersionCatalog none;
  fakes::FakeFileSystem empty;
  none.Read(empty, "D:\\Safe\\");
  EXPECT_EQ(none.Count("report.doc"), 0u);
  EXPECT_TRUE(none.Versions("report.doc").empty());
}

}  // namespace
}  // namespace pelvar
