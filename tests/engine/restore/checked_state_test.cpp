// The restore window's State and Checked columns from what the last check
// found: damaged and missing stand until the copy is made again.
#include <gtest/gtest.h>

#include "engine/restore/restore_catalog.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

TEST(CheckedStateTest, TheLastCheckStandsUntilTheCopyIsMadeAgain) {
  fakes::FakeFileSystem fs;
  fs.now = 134100000000000000ull;
  // The tabs on both sides put the hash in the fourth column and c.checked in the fifth.
  const std::string hash = "\t0123456789abcdef0123456789abcdef\t";
  struct Case {
    std::string name, copied, checked;
    LineState state;
    std::string shown;
  };
  // A finding counts only while it is later than the copy: damaged.txt was copied on 12-15 and
  // checked on 12-17, so it stands, while mended.txt was copied at 09:00 on the day of its 03:12
  // check, so its "damaged" no longer does.
  const Case cases[] = {
      {"damaged.txt", "2026-12-15 14:05", "2026-12-17 03:12 damaged", LineState::kDamagedInBackup,
       "Damaged in the backup"},
      {"missing.txt", "2026-12-15 14:05", "2026-12-17 03:12 missing", LineState::kCopyMissing, "Copy missing"},
      {"good.txt", "2026-12-15 14:05", "2026-12-17 03:12 good", LineState::kSame, "Same at the source"},
      {"mended.txt", "2026-12-17 09:00", "2026-12-17 03:12 damaged", LineState::kSame, "Same at the source"},
      {"never.txt", "2026-12-15 14:05", "", LineState::kSame, "Same at the source"},
  };
  std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
  for (const Case& c : cases) {
    // Source and copy get the same content at the same fake time, and even missing.txt has its
    // copy on disk. A state other than kSame can therefore come only from the Checked column.
    fs.AddFile("C:\\Docs\\" + c.name, "same");
    fs.AddFile("D:\\Backup\\" + c.name, "same");
    index += c.name + "\tC:\\Docs\\" + c.name + "\t" + c.copied + hash + c.checked + "\r\n";
  }
  fs.AddFile("D:\\Backup\\Index Vuvuver.txt", index);
  RestoreCatalog catalog = RestoreCatalog::Read(fs, "D:\\Backup");
  catalog.Survey(fs);
  ASSERT_EQ(catalog.size(), std::size(cases));
  for (std::size_t line = 0; line < catalog.size(); ++line) {
    const std::string name(catalog.BackupName(line));
    SCOPED_TRACE(name);
    for (const Case& c : cases) {
      if (c.name != name) continue;
      EXPECT_EQ(catalog.State(line), c.state);
      EXPECT_STREQ(LineStateText(catalog.State(line)), c.shown.c_str());
      // The Checked text is given as the index has it, even for mended.txt, whose state disregards
      // it.
      EXPECT_EQ(catalog.Checked(line), c.checked);
    }
  }
}

}  // namespace
}  // namespace pelvar
