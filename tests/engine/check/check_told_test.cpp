// What a check tells: the summary, each finding's line, the balloon for the
// damage found, and the check log as a whole.
#include <gtest/gtest.h>

#include "engine/check/check_log.h"
#include "engine/check/check_run.h"
#include "engine/check/check_texts.h"
#include "tests/engine/check/check_fixture.h"

namespace pelvar {
namespace {

TEST(CheckToldTest, Summary) {
  fakes::FakeClock clock;
  CheckTally tally;
  tally.copies = 40000;
  tally.versions = 1203;
  // A GB is taken as 1024 * 1024 * 1024 bytes here. The cast cuts off a fraction of a byte, which
  // is lost in the two decimals shown.
  tally.bytes = static_cast<std::uint64_t>(12.41 * 1024 * 1024 * 1024);
  tally.notKnown = 15;
  EXPECT_EQ(CheckSummary(tally, clock), "Checked 40000 copies and 1203 versions, 12.41 GB: 0 damaged, 0 missing, 15 not known");
}

// Makes a finding without any check or file system. The shown name depends on `version` alone and
// the source is whatever the case gives, so a case can tell which of the two a text uses: the
// balloon names copies by source and versions by shown name.
ToldFinding Found(const std::string& source, CheckFinding finding, bool version = false, bool gone = false) {
  ToldFinding f;
  f.shownName = version ? "Versions Vuvuver\\2026-12-16 09.00\\x.txt" : "x.txt";
  f.source = source;
  f.finding = finding;
  f.version = version;
  f.sourceGone = gone;
  return f;
}

TEST(CheckToldTest, TheBalloonSaysWhatIsMendedAndWhatCannotBe) {
  const std::string dir = "D:\\Backup\\";
  const auto damaged = CheckFinding::kDamaged;
  const auto missing = CheckFinding::kMissing;
  struct Case {
    std::vector<ToldFinding> found;
    std::string says;
  };
  // The cases fix how the sentence is put together. One copy is named plainly, while more give
  // "the first" and "them", and damaged and missing copies are added up for that: one of each
  // makes two. An item not known is not counted, so alone it gives an empty text, which means
  // there is nothing to tell. A copy whose source is gone gets no promise of a new copy, and a
  // version gets its own sentence.
  const Case cases[] = {
      {{Found("C:\\Users\\me\\report.docx", damaged), Found("C:\\Users\\me\\b.txt", damaged)},
       "The check of D:\\Backup\\ found 2 damaged copies (the first: C:\\Users\\me\\report.docx). The next backup "
       "copies them again."},
      {{Found("C:\\a.txt", missing)}, "The check of D:\\Backup\\ found 1 missing copy (C:\\a.txt). The next backup copies it again."},
      {{Found("C:\\a.txt", damaged), Found("C:\\b.txt", missing), Found("C:\\c.txt", CheckFinding::kNone)},
       "The check of D:\\Backup\\ found 1 damaged copy and 1 missing copy (the first: C:\\a.txt). The next backup copies "
       "them again."},
      {{Found("C:\\gone.txt", damaged, false, true)},
       "The check of D:\\Backup\\ found 1 damaged copy (C:\\gone.txt) whose source is gone: it cannot be mended from its "
       "source (a version may hold it)."},
      {{Found("C:\\a.txt", damaged), Found("C:\\v.txt", damaged, true)},
       "The check of D:\\Backup\\ found 1 damaged copy (C:\\a.txt). The next backup copies it again. It also found 1 "
       "damaged version (Versions Vuvuver\\2026-12-16 09.00\\x.txt), left as it is."},
      {{Found("C:\\a.txt", CheckFinding::kNone)}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DamageNotice(dir, c.found), c.says);
}

TEST(CheckToldTest, EachFindingsLine) {
  // `why` decides between the two texts for damage: filled, the copy could not be read and the
  // reason is shown; empty, it was read and its hash did not match.
  ToldFinding unread = Found("C:\\a.txt", CheckFinding::kDamaged);
  unread.why = "error 57 - Device I/O error";
  struct Case {
    ToldFinding found;
    std::string says;
  };
  // What follows the semicolon depends on whether the item can be mended: a copy with its source
  // is copied again, one without is not, and a version is left alone whatever its source. A
  // finding of kNone has no such ending, as there is nothing to mend.
  const Case cases[] = {
      {Found("C:\\a.txt", CheckFinding::kDamaged), "damaged: its bytes differ from its hash; the next backup copies it again"},
      {unread, "damaged: it cannot be read (error 57 - Device I/O error); the next backup copies it again"},
      {Found("C:\\a.txt", CheckFinding::kMissing),
       "missing: the index names it, but it is not in the folder; the next backup copies it again"},
      {Found("C:\\a.txt", CheckFinding::kDamaged, false, true),
       "damaged: its bytes differ from its hash; its source is gone, so it cannot be mended from its source (a version "
       "may hold it)"},
      {Found("C:\\a.txt", CheckFinding::kDamaged, true), "damaged: its bytes differ from its hash; a version is left as it is"},
      {Found("C:\\a.txt", CheckFinding::kNone), "not known: no hash of it yet"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindingText(c.found), c.says);
}

class CheckLogTest : public ::testing::Test, public CheckFixture {};

TEST_F(CheckLogTest, TheLogNamesEveryCopyAndVersionNotGoodThenTheSummary) {
  fs.AddDir("C:\\Data");
  // The sources differ from their copies on purpose: a check holds a copy against its recorded
  // hash and not against the source. What matters here is that a.txt and b.txt have a source and
  // c.txt has none.
  fs.AddFile("C:\\Docs\\a.txt", "source a");
  fs.AddFile("C:\\Docs\\b.txt", "source b");
  Copy("a.txt", "C:\\Docs\\a.txt", "copy a");
  Copy("b.txt", "C:\\Docs\\b.txt", "copy b");
  Copy("c.txt", "C:\\Docs\\c.txt", "copy c");
  Version("2026-12-16 09.00", "a.txt", "C:\\Docs\\a.txt", "older a");
  // Each damaged file differs from its recorded bytes by one capital letter, so its length gives
  // nothing away.
  fs.AddFile(dir + "a.txt", "Copy a");
  fs.Remove(dir + "b.txt");
  fs.AddFile(dir + "c.txt", "Copy c");  // its source is gone
  fs.AddFile(dir + "Versions Vuvuver\\2026-12-16 09.00\\a.txt", "Older a");
  BackupLists lists = Read();
  WatchedCheck watch;
  const CheckOutcome outcome = CheckLists(fs, clock, lists, CheckScope::kWhole, watch, "C:\\Data\\");
  // CopiesGood is false because of the three copies of the index, two damaged and one missing.
  EXPECT_FALSE(outcome.CopiesGood());
  // The whole log is compared, so its byte order mark, tabs, line ends and blank lines are fixed
  // too. The copies come first in index order, then the version. The 3 damaged are a.txt, c.txt
  // and the version, so the summary counts versions with the copies; the few bytes read round to
  // 0.00 GB.
  EXPECT_EQ(fs.Content("C:\\Data\\Check Vuvuver.txt"),
            "\xEF\xBB\xBF"
            "Check of D:\\Backup\\, started 12/17/2026 03:12:00\r\n"
            "\r\n"
            "a.txt\tC:\\Docs\\a.txt\tdamaged: its bytes differ from its hash; the next backup copies it again\r\n"
            "b.txt\tC:\\Docs\\b.txt\tmissing: the index names it, but it is not in the folder; the next backup copies it "
            "again\r\n"
            "c.txt\tC:\\Docs\\c.txt\tdamaged: its bytes differ from its hash; its source is gone, so it cannot be mended "
            "from its source (a version may hold it)\r\n"
            "Versions Vuvuver\\2026-12-16 09.00\\a.txt\tC:\\Docs\\a.txt\tdamaged: its bytes differ from its hash; a "
            "version is left as it is\r\n"
            "\r\n"
            "Checked 3 copies and 1 versions, 0.00 GB: 3 damaged, 1 missing, 0 not known\r\n");
}

TEST_F(CheckLogTest, AFolderWithoutAReadableIndexIsToldInTheLog) {
  fs.AddDir("C:\\Data");
  WatchedCheck watch;
  // The folder is there but its index is not, so reading it gives error 53. RunCheck reports this
  // through indexRead and the log instead of throwing.
  const CheckOutcome none = RunCheck(fs, clock, dir, CheckScope::kWhole, watch, "C:\\Data\\");
  EXPECT_FALSE(none.indexRead);
  EXPECT_NE(fs.Content("C:\\Data\\Check Vuvuver.txt").find("There is no index to check in D:\\Backup\\ (error 53"),
            std::string::npos);
  Copy("a.txt", "C:\\a.txt", "a");
  WriteLists();
  // Now the index exists but cannot be opened. The log must tell this apart from a folder without
  // one, since here there may well be copies that went unchecked.
  fs.FailOn(fakes::Op::kReadBytes, dir + kIndexFileName, kPermissionDenied);
  const CheckOutcome unread = RunCheck(fs, clock, dir, CheckScope::kWhole, watch, "C:\\Data\\");
  EXPECT_FALSE(unread.indexRead);
  EXPECT_NE(fs.Content("C:\\Data\\Check Vuvuver.txt").find("could not be read (error 70"), std::string::npos);
  EXPECT_NE(fs.Content("C:\\Data\\Check Vuvuver.txt").find("Nothing was checked."), std::string::npos);
}

}  // namespace
}  // namespace pelvar
