// The catalog of a backup folder: one line per source, the lines it could
// not read counted, and every line's state from one listing per folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/numbered_error.h"
#include "engine/restore/restore_catalog.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

using fakes::Op;

const std::string kBackup = "D:\\Backup\\";
// The literal is cut after the byte order mark because a hex escape takes every hex digit that
// follows it: joined, \xBF would also swallow the "Bac" of "Backup".
const std::string kHead = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
// FileTime counts ticks of 100 nanoseconds, so an hour is 3600 seconds times 10,000,000.
constexpr FileTime kHour = 36000000000ull;

class RestoreCatalogTest : public ::testing::Test {
 protected:
  // Only the folder is made here; the index comes with the first call of Read, which lets a test
  // look at a folder without one.
  RestoreCatalogTest() { fs.AddDir(kBackup); }
  // Writes the index as the head plus `lines`, replacing an earlier one, then reads it back. The
  // folder is passed without its closing backslash on purpose: BackupDir and CopyPath must still
  // come out with one.
  RestoreCatalog Read(const std::string& lines) {
    fs.AddFile(kBackup + "Index Vuvuver.txt", kHead + lines);
    return RestoreCatalog::Read(fs, "D:\\Backup");
  }
  fakes::FakeFileSystem fs;
};

// Five lines name three sources, since paths are compared without regard to case. For a.txt the
// copy of the 15th beats that of the 14th, so b.txt stays; for d.txt both lines carry 14:05 and
// c.txt wins by name although it stands later in the index. An empty date is a readable line, so
// e.txt is kept.
TEST_F(RestoreCatalogTest, ASourceOnTwoLinesTakesTheLineCopiedLastTiesTheFirstByName) {
  const RestoreCatalog catalog = Read(
      "b.txt\tC:\\x\\a.txt\t2026-12-15 14:05\r\n"
      "a.txt\tC:\\X\\A.TXT\t2026-12-14 10:00\r\n"  // the same source in other letters, copied before
      "d.txt\tC:\\y\\d.txt\t2026-12-15 14:05\r\n"
      "c.txt\tC:\\y\\d.txt\t2026-12-15 14:05\r\n"  // the same minute: the first by name
      "e.txt\tC:\\y\\e.txt\t\r\n");
  ASSERT_EQ(catalog.size(), 3u);
  EXPECT_EQ(catalog.BackupName(0), "b.txt");
  EXPECT_EQ(catalog.Source(0), "C:\\x\\a.txt");
  EXPECT_EQ(catalog.BackupName(1), "c.txt");
  EXPECT_EQ(catalog.BackupName(2), "e.txt");
  // The time is packed into one number as yyyymmddhhmm, so later times compare greater: 2026-12-15
  // 14:05 becomes 202612151405. A line without a date gives 0.
  EXPECT_EQ(catalog.Copied(0), 202612151405u);
  EXPECT_EQ(catalog.Copied(2), 0u);
  EXPECT_EQ(catalog.CopyPath(1), "D:\\Backup\\c.txt");
  EXPECT_EQ(catalog.BackupDir(), kBackup);
  // Reading the index looks at no file, so a state is known only after Survey.
  EXPECT_EQ(catalog.State(0), LineState::kUnknown);
}

// Three lines fall out, each for its own reason: no tabs to split at, a date that does not parse,
// and a backup name already taken by a.txt in other letters, even though its source is a different
// file.
TEST_F(RestoreCatalogTest, LinesItCannotReadAreCountedAndLeftOut) {
  const RestoreCatalog catalog = Read(
      "a.txt\tC:\\x\\a.txt\t2026-12-15 14:05\r\n"
      "edited by hand\r\n"
      "b.txt\tC:\\x\\b.txt\tyesterday\r\n"
      "A.TXT\tC:\\x\\other.txt\t2026-12-15 14:05\r\n");  // a name an earlier line holds
  EXPECT_EQ(catalog.size(), 1u);
  EXPECT_EQ(catalog.UnreadableLines(), 3u);
}

TEST_F(RestoreCatalogTest, NoIndexOrNoneThatCanBeReadIsAFailureTheWindowTells) {
  try {
    RestoreCatalog::Read(fs, kBackup);
    FAIL() << "read a folder without an index";
  } catch (const NumberedError& e) {
    EXPECT_EQ(NoIndexMessage(kBackup, e),
              "This folder holds no index of a backup: D:\\Backup\\ (Index Vuvuver.txt: error 53 - File not found)");
  }
  // The file can be read here but lacks the head line, which is refused like a missing index.
  fs.AddFile(kBackup + "Index Vuvuver.txt", "not an index at all\r\n");
  EXPECT_THROW(RestoreCatalog::Read(fs, kBackup), NumberedError);
  // The head is right this time, so the failure comes from the refused read and not from the
  // content.
  fs.AddFile(kBackup + "Index Vuvuver.txt", kHead);
  fs.FailOn(Op::kReadBytes, kBackup + "Index Vuvuver.txt", kPermissionDenied);
  EXPECT_THROW(RestoreCatalog::Read(fs, kBackup), NumberedError);
}

// Each line is set up to reach one state: same, newer and older differ by an hour at the source,
// nocopy has a source but no copy, gone and nodrive have a copy but no source.
TEST_F(RestoreCatalogTest, TheSurveyGivesEachLineItsStateFromOneListingPerFolder) {
  const FileTime t = fs.now;
  fs.AddFile(kBackup + "same.txt", "12345");
  fs.AddFile(kBackup + "newer.txt", "12345");
  fs.AddFile(kBackup + "older.txt", "12345");
  fs.AddFile(kBackup + "gone.txt", "12345");
  // Hidden here and written SAME.TXT in the index, yet the state must be kSame: neither attributes
  // nor the case of letters count as a difference.
  fs.AddFile("C:\\a\\same.txt", "12345", kArchive | kHidden);
  fs.AddFile("C:\\a\\newer.txt", "123");
  fs.SetLastWriteDirect("C:\\a\\newer.txt", t + kHour);
  fs.AddFile("C:\\b\\older.txt", "12345");
  fs.SetLastWriteDirect("C:\\b\\older.txt", t - kHour);
  fs.AddFile("C:\\b\\nocopy.txt", "1");
  RestoreCatalog catalog = Read(
      "same.txt\tC:\\a\\SAME.TXT\t2026-12-15 14:05\r\n"
      "newer.txt\tC:\\a\\newer.txt\t2026-12-15 14:05\r\n"
      "older.txt\tC:\\b\\older.txt\t2026-12-15 14:05\r\n"
      "nocopy.txt\tC:\\b\\nocopy.txt\t2026-12-15 14:05\r\n"
      "gone.txt\tC:\\a\\gone.txt\t2026-12-15 14:05\r\n"
      "nodrive.txt\tQ:\\gone\\nodrive.txt\t2026-12-15 14:05\r\n");
  // With its copy present, nodrive.txt can only be missing at the source; without it the line
  // would read kCopyMissing.
  fs.AddFile(kBackup + "nodrive.txt", "1");
  // Forgets the calls made while reading the index, so the list compared below holds those of
  // Survey alone.
  fs.calls.clear();
  catalog.Survey(fs);
  const LineState states[] = {LineState::kSame, LineState::kNewerAtSource, LineState::kOlderAtSource,
                              LineState::kCopyMissing, LineState::kMissingAtSource, LineState::kMissingAtSource};
  // The loop below indexes `states` by the catalog's size, so a wrong size has to end the test
  // here.
  ASSERT_EQ(catalog.size(), 6u);
  for (std::size_t i = 0; i < catalog.size(); ++i) EXPECT_EQ(catalog.State(i), states[i]) << catalog.Source(i);
  // The backup folder and the three source folders, each once, and nothing else.
  EXPECT_EQ(fs.calls, (std::vector<std::string>{"ListDetails D:\\Backup\\*", "ListDetails C:\\a\\*",
                                                "ListDetails C:\\b\\*", "ListDetails Q:\\gone\\*"}));
  EXPECT_STREQ(LineStateText(LineState::kNewerAtSource), "Newer at the source");
}

TEST_F(RestoreCatalogTest, AFolderThatCannotBeListedHoldsNothingAndAFolderOfACopysNameIsNoCopy) {
  fs.AddFile(kBackup + "a.txt", "1");
  fs.AddFile(kBackup + "b.txt", "1");
  // A folder bearing the name of a copy: the listing does show dir.txt, but the line must still
  // count as having no copy.
  fs.AddDir(kBackup + "dir.txt");
  fs.AddFile(kBackup + "other.txt", "not in the index");
  fs.AddFile("C:\\a\\a.txt", "1");
  // b.txt lies in another source folder than a.txt, so a failed listing of C:\b changes b and
  // leaves a as it was.
  fs.AddFile("C:\\b\\b.txt", "1");
  fs.AddFile("C:\\b\\dir.txt", "1");
  RestoreCatalog catalog = Read(
      "a.txt\tC:\\a\\a.txt\t2026-12-15 14:05\r\n"
      "b.txt\tC:\\b\\b.txt\t2026-12-15 14:05\r\n"
      "dir.txt\tC:\\b\\dir.txt\t2026-12-15 14:05\r\n");
  ASSERT_EQ(catalog.size(), 3u);
  struct Case {
    const char* failing;  // the listing that fails; "" none
    LineState a, b, dir;
  };
  // A missing copy outweighs a missing source: when C:\b cannot be listed, b turns to
  // kMissingAtSource while dir stays kCopyMissing. When the backup folder itself cannot be listed,
  // all three lines lose their copy. Survey reports none of this as an error.
  const Case cases[] = {
      {"", LineState::kSame, LineState::kSame, LineState::kCopyMissing},
      {"C:\\b\\*", LineState::kSame, LineState::kMissingAtSource, LineState::kCopyMissing},
      {"D:\\Backup\\*", LineState::kCopyMissing, LineState::kCopyMissing, LineState::kCopyMissing},
  };
  for (const Case& c : cases) {
    // Faults stay set until cleared, and the same catalog is surveyed again each round, so every
    // Survey has to replace the states of the one before.
    fs.ClearFaults();
    if (*c.failing) fs.FailOn(Op::kListDetails, c.failing, kPermissionDenied);
    catalog.Survey(fs);
    EXPECT_EQ(catalog.State(0), c.a) << c.failing;
    EXPECT_EQ(catalog.State(1), c.b) << c.failing;
    EXPECT_EQ(catalog.State(2), c.dir) << c.failing;
  }
}

}  // namespace
}  // namespace pelvar
