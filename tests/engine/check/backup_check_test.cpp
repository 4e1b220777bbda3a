// Reading copies and versions back against their hashes: what each is found
// to be, that nothing is written but the Checked column, Cancel, progress by
// bytes, and the lists written back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/check/backup_check.h"
#include "engine/check/check_run.h"
#include "engine/check/check_texts.h"
#include "engine/check/checked_write_back.h"
#include "engine/store/fail_safe_copy.h"
#include "tests/engine/check/check_fixture.h"

namespace pelvar {
namespace {

// The fixture's clock, 2026-12-17 03:12, as one decimal number: year, month, day, hour and minute.
// Seconds are dropped, and a later minute is a larger number, so stamps of checks and copies
// compare as plain integers.
constexpr std::uint64_t kCheckMinute = 202612170312;

class BackupCheckTest : public ::testing::Test, public CheckFixture {
 protected:
  // Puts the findings into `lists` in memory and returns the counts. With the default budget of 0
  // the check runs without a limit on the bytes read.
  CheckTally CheckAll(BackupLists& lists, WatchedCheck& watch, std::uint64_t budget = 0) {
    return CheckItems(fs, clock, lists, lists.All(), watch, budget);
  }
};

TEST_F(BackupCheckTest, EachCopyAndVersionIsFoundGoodDamagedMissingOrNotKnown) {
  Copy("good.txt", "C:\\Docs\\good.txt", "all is well");
  Copy("turned.txt", "C:\\Docs\\turned.txt", "sixteen bytes turned over in the middle");
  Copy("gone.txt", "C:\\Docs\\gone.txt", "x");
  Copy("old.txt", "C:\\Docs\\old.txt", "copied before the hashes", /*hashed=*/false);
  Copy("unread.txt", "C:\\Docs\\unread.txt", "a bad sector");
  // A copy of no bytes still has a hash and must be found good; it adds nothing to the bytes read.
  Copy("empty.txt", "C:\\Docs\\empty.txt", "");
  Version("2026-12-16 09.00", "good.txt", "C:\\Docs\\good.txt", "yesterday's");
  Version("2026-12-16 09.00", "turned.txt", "C:\\Docs\\turned.txt", "yesterday's too");
  // Damage as a bad sector leaves it: the same length.
  fs.AddFile(dir + "turned.txt", "sixteen bytes TURNED over in the middle");
  // One letter differs and the length is the same, so a comparison of sizes would let this version
  // pass.
  fs.AddFile(dir + "Versions Vuvuver\\2026-12-16 09.00\\turned.txt", "Yesterday's too");
  fs.Remove(dir + "gone.txt");
  // A read that fails with a device error counts as damage, not as a missing file: the name is
  // there but its bytes cannot be had.
  fs.FailOn(fakes::Op::kReadInBlocks, dir + "unread.txt", 57);
  // The damage may come before this call, because Read() takes the hashes from what the fixture
  // remembered in Copy and Version, not from the files as they are now.
  BackupLists lists = Read();
  WatchedCheck watch;

  const CheckTally tally = CheckAll(lists, watch);

  // An item is the number of its list and then of its line. List 0 is the index, and list 1 is
  // here the one run folder, so {1, 1} is the version of turned.txt.
  struct Expected {
    CheckItem item;
    CheckFinding finding;
  };
  const Expected expected[] = {
      {{0, 0}, CheckFinding::kGood},    {{0, 1}, CheckFinding::kDamaged}, {{0, 2}, CheckFinding::kMissing},
      {{0, 3}, CheckFinding::kNone},    {{0, 4}, CheckFinding::kDamaged}, {{0, 5}, CheckFinding::kGood},
      {{1, 0}, CheckFinding::kGood},    {{1, 1}, CheckFinding::kDamaged},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(lists.ShownName(e.item));
    const IndexLine& line = lists.LineOf(e.item);
    EXPECT_EQ(line.Finding(), e.finding);
    // old.txt has no hash to compare with, so it gets no stamp either: its Checked stays 0, as if
    // no check had come by.
    EXPECT_EQ(line.Checked(), e.finding == CheckFinding::kNone ? 0u : kCheckMinute);
  }
  // The six copies include the missing one and the one not known. Damaged are turned.txt,
  // unread.txt and the version of turned.txt; missing is gone.txt; not known is old.txt. Together
  // these 3 + 1 + 1 make the five entries of notGood.
  EXPECT_EQ(tally.copies, 6u);
  EXPECT_EQ(tally.versions, 2u);
  EXPECT_EQ(tally.damaged, 3u);
  EXPECT_EQ(tally.missing, 1u);
  EXPECT_EQ(tally.notKnown, 1u);
  ASSERT_EQ(tally.notGood.size(), 5u);
  // The entries stand in the order checked: turned.txt, gone.txt, old.txt, unread.txt, then the
  // version. Number 3 is therefore the unreadable copy, the one whose `why` carries the system's
  // reason.
  EXPECT_EQ(tally.notGood[3].finding, CheckFinding::kDamaged);
  EXPECT_EQ(tally.notGood[3].why, "error 57 - Device I/O error");
  // The bytes read: every hashed copy there that could be read.
  EXPECT_EQ(tally.bytes, std::string("all is well").size() + std::string("sixteen bytes turned over in the middle").size() +
                             std::string("yesterday's").size() + std::string("yesterday's too").size());
  EXPECT_FALSE(tally.cancelled);
}

TEST_F(BackupCheckTest, AFileGoneAfterTheListingIsMissingAndADriveGoneStopsTheCheck) {
  Copy("a.txt", "C:\\a.txt", "a");
  Copy("b.txt", "C:\\b.txt", "b");
  Copy("c.txt", "C:\\c.txt", "c");
  BackupLists lists = Read();
  // The file stays in the fake folder, so a listing still shows it, and the read alone says it is
  // gone. That is how a file deleted in the middle of a check looks.
  fs.FailOn(fakes::Op::kReadInBlocks, dir + "a.txt", kFileNotFound);
  fs.FailOn(fakes::Op::kReadInBlocks, dir + "b.txt", kDeviceUnavailable);
  WatchedCheck watch;
  const CheckTally tally = CheckAll(lists, watch);
  EXPECT_EQ(lists.LineOf({0, 0}).Finding(), CheckFinding::kMissing);
  // A drive unplugged says nothing of its copies: they keep no finding.
  EXPECT_EQ(lists.LineOf({0, 1}).Finding(), CheckFinding::kNone);
  EXPECT_EQ(lists.LineOf({0, 2}).Finding(), CheckFinding::kNone);
  // Just a.txt counts as looked at. b.txt, whose read met the lost drive, is left out along with
  // c.txt, which was not reached.
  EXPECT_EQ(tally.Looked(), 1u);
  EXPECT_NE(tally.lostDrive.find("error 68"), std::string::npos);
}

TEST_F(BackupCheckTest, ASourceNamedButNeverCopiedIsNoCopyToCheck) {
  Copy("a.txt", "C:\\a.txt", "a");
  WriteLists();
  // Named by a run that could not copy it (held open elsewhere, say).
  fs.AppendText(dir + kIndexFileName, "held.txt\tC:\\held.txt\t\r\n");
  // Read() of the fixture would write the lists anew and lose the line just appended, so the
  // folder is read directly. The hash of a.txt must then be set by hand below.
  BackupLists lists = BackupLists::Read(fs, dir);
  ASSERT_EQ(lists.Lists()[0].index.lines.size(), 2u);
  lists.LineOf({0, 0}).SetHash(HashOfBytes("a"));
  WatchedCheck watch;
  const CheckTally tally = CheckAll(lists, watch);
  EXPECT_EQ(tally.copies, 1u);
  // held.txt has no file in the folder, yet it is not missing: its empty third column says that no
  // copy was ever made.
  EXPECT_EQ(tally.missing, 0u);
  EXPECT_EQ(lists.LineOf({0, 1}).Finding(), CheckFinding::kNone);
}

TEST_F(BackupCheckTest, DamageAnEarlierCheckFoundIsNotToldAgain) {
  Copy("old.txt", "C:\\old.txt", "old");
  Copy("new.txt", "C:\\new.txt", "new");
  Copy("mended.txt", "C:\\mended.txt", "mended");
  // The sources must exist, or the notice would say that the copies cannot be mended instead of
  // promising the next backup.
  for (const char* name : {"old.txt", "new.txt", "mended.txt"}) fs.AddFile(std::string("C:\\") + name, "source");
  fs.AddFile(dir + "old.txt", "OLD");
  fs.AddFile(dir + "new.txt", "NEW");
  fs.AddFile(dir + "mended.txt", "MENDED");
  BackupLists lists = Read();  // each copied 2026-12-15 14:05
  // Found damaged yesterday and not copied since; and one copied again since, damaged anew.
  for (std::uint32_t line : {0u, 2u}) {
    lists.LineOf({0, line}).SetCheck(202612160312, CheckFinding::kDamaged);
  }
  // The copy of 12-16 10:00 is later than the check of 12-16 03:12, so the damage found then was
  // in an older copy and today's is news. For old.txt the copy of 12-15 14:05 came before that
  // check, so it is the same damage.
  lists.LineOf({0, 2}).copied = 202612161000;
  WatchedCheck watch;
  const CheckOutcome outcome = CheckLists(fs, clock, lists, CheckScope::kWhole, watch, "");
  // A finding told before is still in the outcome and merely flagged; DamageNotice is what leaves
  // it out. Hence the notice counts two and names new.txt, the second line of the index, as the
  // first.
  ASSERT_EQ(outcome.found.size(), 3u);
  EXPECT_TRUE(outcome.found[0].toldBefore);
  EXPECT_FALSE(outcome.found[1].toldBefore);
  EXPECT_FALSE(outcome.found[2].toldBefore);
  EXPECT_EQ(DamageNotice(dir, outcome.found),
            "The check of D:\\Backup\\ found 2 damaged copies (the first: C:\\new.txt). The next backup copies them again.");
}

TEST_F(BackupCheckTest, ACheckWritesNoCopy) {
  Copy("a.txt", "C:\\a.txt", "a");
  Copy("b.txt", "C:\\b.txt", "b");
  fs.AddFile(dir + "b.txt", "B");
  Version("2026-12-16 09.00", "a.txt", "C:\\a.txt", "older a");
  BackupLists lists = Read();
  // Clears what the setup recorded, so that the loop below judges the calls of the check alone.
  fs.calls.clear();
  WatchedCheck watch;
  CheckLists(fs, clock, lists, CheckScope::kWhole, watch, "");
  for (const std::string& call : fs.calls) {
    // rfind with position 0 matches at the start of the text only, so each of these is a test of
    // the call's name and not of a path that happens to contain the word.
    const bool writes = call.rfind("Copy", 0) == 0 || call.rfind("Delete", 0) == 0 || call.rfind("Rename", 0) == 0 ||
                        call.rfind("SetAttributes", 0) == 0 || call.rfind("HardLink", 0) == 0 ||
                        call.rfind("SetLastWriteTime", 0) == 0;
    EXPECT_FALSE(writes) << call;
    // What it makes and moves is only its lists, through the private folder.
    if (call.rfind("Replace", 0) == 0 || call.rfind("CreateText", 0) == 0) {
      EXPECT_NE(call.find(std::string(dir) + kPrivateFolderName + "\\checked.tmp"), std::string::npos) << call;
    }
  }
  EXPECT_EQ(fs.Content(dir + "a.txt"), "a");
  EXPECT_EQ(fs.Content(dir + "b.txt"), "B");
  EXPECT_EQ(fs.Content(dir + "Versions Vuvuver\\2026-12-16 09.00\\a.txt"), "older a");
  EXPECT_FALSE(fs.Exists(dir + kPrivateFolderName));
}

TEST_F(BackupCheckTest, ProgressGoesByBytesBlockByBlock) {
  // Three full blocks and five bytes over make a fourth, short block, so the last step of the
  // progress is 5 and not a whole block.
  const std::string big(3 * fakes::FakeFileSystem::kBlockSize + 5, 'x');
  Copy("small.txt", "C:\\small.txt", "0123456789");
  Copy("big.bin", "C:\\big.bin", big);
  Copy("old.txt", "C:\\old.txt", "not hashed", false);
  BackupLists lists = Read();
  WatchedCheck watch;
  CheckAll(lists, watch);
  // The total counts only what is to be read.
  EXPECT_EQ(watch.bytesTotal, big.size() + 10);
  EXPECT_TRUE(std::is_sorted(watch.bytesDone.begin(), watch.bytesDone.end()));
  EXPECT_EQ(watch.bytesDone.back(), big.size() + 10);
  // Before each file and after each block (the big file's four).
  const std::uint64_t block = fakes::FakeFileSystem::kBlockSize;
  // 0 before small.txt and 10 after it; 10 again before big.bin, then its four blocks; the last
  // value repeats because old.txt is announced but has nothing to read.
  EXPECT_EQ(watch.bytesDone, (std::vector<std::uint64_t>{0, 10, 10, block + 10, 2 * block + 10, 3 * block + 10,
                                                         3 * block + 15, 3 * block + 15}));
  EXPECT_EQ(watch.paths, (std::vector<std::string>{dir + "small.txt", dir + "big.bin", dir + "old.txt"}));
}

TEST_F(BackupCheckTest, CancelStopsInsideABigFileWhichKeepsNoFinding) {
  Copy("a.txt", "C:\\a.txt", "a");
  Copy("big.bin", "C:\\big.bin", std::string(4 * fakes::FakeFileSystem::kBlockSize, 'x'));
  Copy("c.txt", "C:\\c.txt", "c");
  BackupLists lists = Read();
  WatchedCheck watch;
  // Asked before a.txt, after its block, before big.bin, after big.bin's first block: stop.
  watch.cancelAfter = 3;
  fs.calls.clear();
  const CheckOutcome outcome = CheckLists(fs, clock, lists, CheckScope::kWhole, watch, "");
  EXPECT_TRUE(outcome.tally.cancelled);
  EXPECT_EQ(outcome.tally.Looked(), 1u);
  // The first block of big.bin was read, but the tally counts the bytes of finished files: one
  // byte, from a.txt. A part of a file cannot be held against its hash, so it gives no finding.
  EXPECT_EQ(outcome.tally.bytes, 1u);
  EXPECT_EQ(lists.LineOf({0, 0}).Finding(), CheckFinding::kGood);
  EXPECT_EQ(lists.LineOf({0, 1}).Finding(), CheckFinding::kNone);
  EXPECT_EQ(lists.LineOf({0, 2}).Finding(), CheckFinding::kNone);
  EXPECT_EQ(std::count(fs.calls.begin(), fs.calls.end(), "ReadInBlocks " + dir + "c.txt"), 0);
  // What was found before the stop is written back all the same.
  EXPECT_EQ(std::count(fs.calls.begin(), fs.calls.end(),
                       "Replace " + dir + kPrivateFolderName + "\\checked.tmp " + dir + "Index Vuvuver.txt"),
            1);
}

TEST_F(BackupCheckTest, OnlyTheListsWithALineCheckedAreWrittenBackEachWhole) {
  Copy("a.txt", "C:\\a.txt", "a");
  Version("2026-12-16 09.00", "a.txt", "C:\\a.txt", "older a");
  Version("2026-12-17 01.00", "a.txt", "C:\\a.txt", "old a");
  BackupLists lists = Read();
  // A line of the index no reader takes is kept as it was.
  fs.AppendText(dir + kIndexFileName, "edited by hand\r\n");
  // Reads from the folder again so that the lists in memory know the line added by hand. The
  // hashes are lost by this, which does no harm here as the check is set directly.
  lists = BackupLists::Read(fs, dir);
  ASSERT_EQ(lists.Lists().size(), 3u);
  lists.LineOf({0, 0}).SetCheck(kCheckMinute, CheckFinding::kGood);
  fs.calls.clear();
  // The items passed decide which lists are written: {2, 0} was given no new check, yet its list
  // is replaced, while list 1 has no item and stays untouched. An empty result means that no write
  // failed.
  EXPECT_FALSE(WriteCheckedBack(fs, lists, {{0, 0}, {2, 0}}));
  std::vector<std::string> replaced;
  for (const std::string& call : fs.calls)
    if (call.rfind("Replace", 0) == 0) replaced.push_back(call);
  EXPECT_EQ(replaced, (std::vector<std::string>{
                          "Replace " + dir + "~Vuvuver.tmp\\checked.tmp " + dir + "Index Vuvuver.txt",
                          "Replace " + dir + "~Vuvuver.tmp\\checked.tmp " + dir +
                              "Versions Vuvuver\\2026-12-17 01.00\\Index Vuvuver.txt"}));
  // The order names the single line that was parsed. The hand-written one is no entry of its own,
  // and FormatIndex has to carry it along from the index.
  const std::vector<std::uint32_t> order{0};
  const FileRows noRows;
  EXPECT_EQ(fs.Content(dir + kIndexFileName), FormatIndex(lists.Lists()[0].index, order, noRows));
  EXPECT_NE(fs.Content(dir + kIndexFileName).find("edited by hand\r\n"), std::string::npos);
  EXPECT_FALSE(fs.Exists(dir + kPrivateFolderName));
}

TEST_F(BackupCheckTest, AListThatCannotBeWrittenBackIsToldAndLeftAsItWas) {
  Copy("a.txt", "C:\\a.txt", "a");
  BackupLists lists = Read();
  const std::string before = fs.Content(dir + kIndexFileName);
  // The new list is complete in the temporary file by the time of the replace, so a refusal at
  // this step must leave the old list intact and the temporary file cleared away.
  fs.FailOn(fakes::Op::kReplace, "", kPermissionDenied);
  WatchedCheck watch;
  fs.AddDir("C:\\Data");
  const CheckOutcome outcome = CheckLists(fs, clock, lists, CheckScope::kWhole, watch, "C:\\Data\\");
  ASSERT_TRUE(outcome.notWritten);
  EXPECT_EQ(outcome.notWritten->Number(), kPermissionDenied);
  EXPECT_EQ(fs.Content(dir + kIndexFileName), before);
  EXPECT_FALSE(fs.Exists(dir + kPrivateFolderName + std::string("\\checked.tmp")));
  EXPECT_NE(fs.Content("C:\\Data\\Check Vuvuver.txt").find("The Checked column could not be written back (error 70"),
            std::string::npos);
}

TEST_F(BackupCheckTest, ABudgetStopsBeforeTheNextFileOnceReached) {
  Copy("a.txt", "C:\\a.txt", std::string(600, 'a'));
  Copy("b.txt", "C:\\b.txt", std::string(600, 'b'));
  Copy("c.txt", "C:\\c.txt", std::string(600, 'c'));
  BackupLists lists = Read();
  WatchedCheck watch;
  const CheckTally tally = CheckAll(lists, watch, 1000);
  // The file that crosses the budget is read whole; none after it.
  EXPECT_EQ(tally.bytes, 1200u);
  EXPECT_TRUE(tally.budgetSpent);
  EXPECT_EQ(lists.LineOf({0, 2}).Finding(), CheckFinding::kNone);
}

}  // namespace
}  // namespace pelvar
