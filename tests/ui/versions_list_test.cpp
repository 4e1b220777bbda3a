// A line's versions list: its kept versions oldest first, each with the run
// it lasted until and its length, then the current copy.
#include <gtest/gtest.h>

#include "tests/fakes/fake_file_system.h"
#include "ui/versions_list.h"

namespace pelvar {
namespace {

TEST(VersionsListTest, TheVersionsOldestFirstThenTheCurrentCopy) {
  fakes::FakeFileSystem fs;
  const std::string backup = "D:\\Backup\\";
  // The newer version is added first, so the expected order does not follow the order of adding.
  fs.AddFile(backup + "Versions Vuvuver\\2026-12-12 10.00\\a.txt", std::string(1234567, 'x'));
  fs.AddFile(backup + "Versions Vuvuver\\2026-12-11 08.00\\a.txt", "1");
  fs.AddFile(backup + "a.txt", "now");
  fs.AddFile(backup + "b.txt", "b");
  // The literal is split after \xBF because the B of "Backup" is a hex digit and would be read as
  // part of the escape.
  fs.AddFile(backup + "Index Vuvuver.txt", "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n"
                                           "a.txt\tC:\\a.txt\t2026-12-12 10:00\r\n"
                                           "b.txt\tC:\\b.txt\t\r\n");
  const RestoreCatalog catalog = RestoreCatalog::Read(fs, backup);
  KeptVersions versions;
  versions.Read(fs, catalog);
  ASSERT_EQ(catalog.BackupName(0), "a.txt");
  EXPECT_EQ(VersionRows(versions, 0, catalog.Copied(0), 3),
            (std::vector<std::string>{"As it was until 2026-12-11 08:00, 1 byte",
                                      "As it was until 2026-12-12 10:00, 1 234 567 bytes",
                                      "The current copy, last copied 2026-12-12 10:00, 3 bytes"}));
  // A length of -1 stands for a missing copy: b.txt is in the fake folder, yet the row follows the
  // length passed in.
  EXPECT_EQ(VersionRows(versions, 1, catalog.Copied(1), -1),
            (std::vector<std::string>{"The current copy: missing from the backup folder"}));
}

}  // namespace
}  // namespace pelvar
