/*
 * Checks how the backup index is turned into tab-separated text and back. ParseIndex sorts each
 * non-empty line after the header into lines, if it is an entry, or into unreadable, and
 * FormatIndex writes the entries in the order asked for, followed by the unreadable ones as they
 * were. Names and sources are read through the index, or through the file rows of a run while a
 * row holds them, so a line by itself does not give its text. Most tests put bytes together from
 * the headers below, parse them, look at the lines and compare what is written back.
 */
#include "engine/store/backup_index.h"

#include <gtest/gtest.h>

namespace pelvar {
namespace {

const std::string kBom = "\xEF\xBB\xBF";
// Built from kBom, which therefore has to be defined above it. This five-column header is the one
// FormatIndex writes, whatever header was read.
const std::string kHead = kBom + "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
// The three-column header, which is still read but not written.
const std::string kOldHead = kBom + "Backup name\tSource path\tLast copied\r\n";

TEST(BackupIndexTest, WritesBomHeaderAndOneCrLfLinePerNameInTheGivenOrderThenTheUnreadable) {
  BackupIndex index;
  // Times are numbers whose decimal digits are year, month, day, hour and minute: 202612151405 is
  // written as 2026-12-15 14:05, and 0 as an empty column.
  index.Add("b.txt", "C:\\b\\b.txt", 202612151405, kNoRow, HashOfBytes("b"));
  // Has to come before the next Add, as back() is b.txt only until then.
  index.lines.back().SetCheck(202612170312, CheckFinding::kDamaged);
  index.Add("a.txt", "C:\\a\\a.txt");
  index.Add("r\xC3\xA9sum\xC3\xA9.txt", "C:\\d\xC3\xA9j\xC3\xA0\\r\xC3\xA9sum\xC3\xA9.txt", 202601020304);
  // While a row of the run holds the source, the line takes it from there.
  index.Add("", "", 202612151406, 1);
  index.Add("kept (2).txt", "", 0, 0);
  // Unreadable lines are held as what Keep returns; Text gives the words back, as the checks at
  // the end of this test do.
  index.unreadable = {index.Keep("a line of someone's own"), index.Keep("x\ty")};
  // Row 0 gives a source to "kept (2).txt", which keeps its own name although the row's file is
  // Kept.txt. Row 1 gives the line with neither name nor source both of them, so it comes out as
  // own.txt.
  FileRows rows;
  rows.Add("C:\\k\\Kept.txt", 0);
  rows.Add("C:\\own\\own.txt", 0);
  // The order names lines by their position: 1 is a.txt, 0 is b.txt, 4 is "kept (2).txt", 3 is the
  // line of own.txt and 2 is the accented name. The unreadable lines have no place in it and
  // follow at the end.
  EXPECT_EQ(FormatIndex(index, {1, 0, 4, 3, 2}, rows),
            kHead + "a.txt\tC:\\a\\a.txt\t\t\t\r\n" + "b.txt\tC:\\b\\b.txt\t2026-12-15 14:05\t" +
                HashText(HashOfBytes("b")) + "\t2026-12-17 03:12 damaged\r\n" +
                "kept (2).txt\tC:\\k\\Kept.txt\t\t\t\r\n" + "own.txt\tC:\\own\\own.txt\t2026-12-15 14:06\t\t\r\n" +
                "r\xC3\xA9sum\xC3\xA9.txt\tC:\\d\xC3\xA9j\xC3\xA0\\r\xC3\xA9sum\xC3\xA9.txt\t2026-01-02 03:04\t\t\r\n" +
                "a line of someone's own\r\nx\ty\r\n");
  // And back: the same lines, the same unreadable ones.
  index.lines.resize(3);
  // The three lines left hold their own name and source, so no rows are needed. The two that
  // leaned on rows had to be cut first.
  BackupIndex again = ParseIndex(FormatIndex(index, {0, 1, 2}, {}));
  ASSERT_EQ(again.lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(again.Name(again.lines[i], {}), index.Name(index.lines[i], {}));
    EXPECT_EQ(again.Source(again.lines[i], {}), index.Source(index.lines[i], {}));
    EXPECT_EQ(again.lines[i].copied, index.lines[i].copied);
    EXPECT_EQ(again.lines[i].Hash(), index.lines[i].Hash());
    EXPECT_EQ(again.lines[i].Checked(), index.lines[i].Checked());
    EXPECT_EQ(again.lines[i].Finding(), index.lines[i].Finding());
  }
  // Two unknown hashes would be equal as well; this makes sure that a real one made the trip.
  EXPECT_TRUE(again.lines[0].Hash().known);
  ASSERT_EQ(again.unreadable.size(), 2u);
  EXPECT_EQ(again.Text(again.unreadable[0]), "a line of someone's own");
  EXPECT_EQ(again.Text(again.unreadable[1]), "x\ty");
}

// Every line is read next to a good one, so a line that cannot be read must neither be lost nor
// take its neighbour with it.
TEST(BackupIndexTest, LinesThatAreNoEntryAreKeptAsTheyAre) {
  // Lines of three columns are accepted under the five-column header too, so those here are
  // refused for the reason beside them and not for their number of columns.
  const char* const kept[] = {
      "only\ttwo fields",
      "four\tC:\\a\\four\t2026-12-15 14:05\textra",
      "\tC:\\a\\x.txt\t",                          // no name
      "sub\\x.txt\tC:\\a\\x.txt\t",                // a name with a folder in it
      "x?.txt\tC:\\a\\x.txt\t",                    // a character no file name has
      "x.txt\tnot a path\t",                       // a source without a folder
      "x.txt\tC:\\a\\x.txt\t15/12/2026 14:05",     // another time format
      "x.txt\tC:\\a\\x.txt\t2026-12-15 14:5",      // a short time
      "\xE9t\xE9.txt\tC:\\a\\\xE9t\xE9.txt\t",     // 8-bit text, not UTF-8
      "\xC3\tC:\\a\\x.txt\t",                      // a cut UTF-8 character
      "x.txt\tC:\\a\\x.txt\t\t\t\t",                // six columns
      // Five columns, the hash or the check not of their form.
      "x.txt\tC:\\a\\x.txt\t\t0123456789abcdef0123456789abcde\t",    // 31 digits
      "x.txt\tC:\\a\\x.txt\t\t0123456789abcdef0123456789abcdeg\t",   // not hex
      "x.txt\tC:\\a\\x.txt\t\t \t",                                  // a space
      "x.txt\tC:\\a\\x.txt\t\t\t2026-12-17 03:12 fine",              // no such finding
      "x.txt\tC:\\a\\x.txt\t\t\t2026-12-17 03:12",                   // no finding
      "x.txt\tC:\\a\\x.txt\t\t\tgood",                               // no time
      "x.txt\tC:\\a\\x.txt\t\t\t2026-12-17  03:12 good",             // another time format
      "x.txt\tC:\\a\\x.txt\t\t\t2026-12-17 03:12 good ",             // a space after
      "x.txt\tC:\\a\\x.txt\t\t\t0000-00-00 00:00 good",              // the time of never
  };
  for (const char* line : kept) {
    SCOPED_TRACE(line);
    BackupIndex index = ParseIndex(kHead + "good.txt\tC:\\a\\good.txt\t\t\t\r\n" + line + "\r\n");
    ASSERT_EQ(index.lines.size(), 1u);
    EXPECT_EQ(index.Text(index.lines[0].name), "good.txt");
    ASSERT_EQ(index.unreadable.size(), 1u);
    EXPECT_EQ(index.Text(index.unreadable[0]), line);
    // Nothing is trimmed, re-encoded or filled up to five columns, so text that someone typed into
    // the index survives being read and written.
    EXPECT_EQ(FormatIndex(index, {0}, {}), kHead + "good.txt\tC:\\a\\good.txt\t\t\t\r\n" + line + "\r\n")
        << "kept byte for byte";
  }
}

TEST(BackupIndexTest, ReadsAnIndexEditedByHand) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The columns are counted line by line and not taken from the header: either width is read under
  // either header, and under none. Empty lines are dropped and do not count as unreadable.
  const Case cases[] = {
      {"no byte-order mark", "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\nx.txt\tC:\\a\\x.txt\t\t\t\r\n"},
      {"of before the hashes", kOldHead + "x.txt\tC:\\a\\x.txt\t\r\n"},
      {"five columns under the old header", kOldHead + "x.txt\tC:\\a\\x.txt\t\t\t\r\n"},
      {"three columns under the new header", kHead + "x.txt\tC:\\a\\x.txt\t\r\n"},
      {"line feeds alone", kBom + "Backup name\tSource path\tLast copied\nx.txt\tC:\\a\\x.txt\t\n"},
      {"no header and no last line end", kBom + "x.txt\tC:\\a\\x.txt\t"},
      {"empty lines between", kHead + "\r\n\r\nx.txt\tC:\\a\\x.txt\t\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackupIndex index = ParseIndex(c.bytes);
    ASSERT_EQ(index.lines.size(), 1u);
    EXPECT_EQ(index.Text(index.lines[0].name), "x.txt");
    EXPECT_EQ(index.KeptSource(index.lines[0]), "C:\\a\\x.txt");
    EXPECT_TRUE(index.unreadable.empty());
  }
  // No bytes at all give an index without lines, not a failure.
  EXPECT_TRUE(ParseIndex("").lines.empty());
  // A header further down is no header.
  EXPECT_EQ(ParseIndex("x.txt\tC:\\a\\x.txt\t\r\nBackup name\tSource path\tLast copied\r\n").unreadable.size(), 1u);
  // The five-column header is treated like the old one: it is skipped only at the top, and below
  // an entry it is kept as unreadable.
  EXPECT_EQ(ParseIndex("x.txt\tC:\\a\\x.txt\t\r\nBackup name\tSource path\tLast copied\tXXH128\tChecked\r\n")
                .unreadable.size(),
            1u);
}

// An entry gains two empty columns, so a line that ended after 08:00 now ends in two more tabs.
// The unreadable "odd" line is not widened and keeps its two fields.
TEST(BackupIndexTest, AnIndexOfBeforeTheHashesIsWrittenBackInFiveColumns) {
  BackupIndex index = ParseIndex(kOldHead + "a.txt\tC:\\a\\a.txt\t2026-12-01 08:00\r\n" + "b.txt\tC:\\b\\b.txt\t\r\n" +
                                 "odd\tline\r\n");
  ASSERT_EQ(index.lines.size(), 2u);
  for (const IndexLine& line : index.lines) {
    // A hash that was never written is unknown, which is a state of its own and not a hash of
    // zeros.
    EXPECT_FALSE(line.Hash().known);
    EXPECT_EQ(line.Checked(), 0u);
  }
  EXPECT_EQ(FormatIndex(index, {0, 1}, {}), kHead + "a.txt\tC:\\a\\a.txt\t2026-12-01 08:00\t\t\r\n" +
                                                "b.txt\tC:\\b\\b.txt\t\t\t\r\n" + "odd\tline\r\n");
}

TEST(BackupIndexTest, TheHashAndTheCheckAreReadAsWritten) {
  const std::string hash = "40b61fe1f7a0d0c2a2b11c2ac3b1c8a5";
  struct Case {
    const char* checked;
    std::uint64_t minute;
    CheckFinding finding;
  };
  // The minute and the finding share one column, either both present or both absent; an empty
  // column reads as minute 0 and kNone.
  const Case cases[] = {
      {"", 0, CheckFinding::kNone},
      {"2026-12-17 03:12 good", 202612170312, CheckFinding::kGood},
      {"2026-12-17 03:12 damaged", 202612170312, CheckFinding::kDamaged},
      {"1999-01-02 23:59 missing", 199901022359, CheckFinding::kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checked);
    const std::string line = "x.txt\tC:\\a\\x.txt\t2026-12-15 14:05\t" + hash + "\t" + c.checked;
    BackupIndex index = ParseIndex(kHead + line + "\r\n");
    ASSERT_EQ(index.lines.size(), 1u);
    EXPECT_EQ(HashText(index.lines[0].Hash()), hash);
    EXPECT_EQ(index.lines[0].Checked(), c.minute);
    EXPECT_EQ(index.lines[0].Finding(), c.finding);
    // Formatting gives the very bytes that were read, so reading and writing an index again
    // changes nothing in these lines.
    EXPECT_EQ(FormatIndex(index, {0}, {}), kHead + line + "\r\n");
  }
  // Upper-case digits are the same hash, written back in lower case.
  BackupIndex upper = ParseIndex(kHead + "x.txt\tC:\\a\\x.txt\t\tABCDEF0123456789ABCDEF0123456789\t\r\n");
  ASSERT_EQ(upper.lines.size(), 1u);
  // The lower-case text shows that letters are not kept as typed: the digits are read into a value
  // and written anew from it.
  EXPECT_EQ(HashText(upper.lines[0].Hash()), "abcdef0123456789abcdef0123456789");
}

// Setting or clearing one of the two must leave the other alone. The values are large on purpose:
// a half with every bit set and the last minute a four-digit year can have, so that a value cut
// short or spilling into the other would show.
TEST(BackupIndexTest, ALinesHashAndCheckAreSetApart) {
  IndexLine line;
  const CopyHash hash{~std::uint64_t{0}, 1, true};
  line.SetHash(hash);
  line.SetCheck(999912312359, CheckFinding::kMissing);
  EXPECT_EQ(line.Hash(), hash);
  EXPECT_EQ(line.Checked(), 999912312359u);
  EXPECT_EQ(line.Finding(), CheckFinding::kMissing);
  // A default CopyHash is the unknown one, so this takes the hash away while the check remains.
  line.SetHash(CopyHash());
  EXPECT_FALSE(line.Hash().known);
  EXPECT_EQ(line.Finding(), CheckFinding::kMissing) << "the check stays";
  line.SetHash(hash);
  line.SetCheck(0, CheckFinding::kNone);
  EXPECT_EQ(line.Hash(), hash) << "the hash stays";
  EXPECT_EQ(line.Checked(), 0u);
  // A hash of all zeros is a hash all the same.
  line.SetHash(CopyHash{0, 0, true});
  // Whether a hash is known comes from its flag and cannot be judged from its digits.
  EXPECT_TRUE(line.Hash().known);
}

// The seconds and the weekday do not reach the text: 05:06:07 becomes 05:06. Months, days and
// hours below ten are filled up with a zero.
TEST(BackupIndexTest, TimeIsYearMonthDayHoursMinutes) {
  EXPECT_EQ(IndexTimeText(IndexMinute(DateTime{2026, 3, 4, 5, 6, 7, 1})), "2026-03-04 05:06");
  EXPECT_EQ(IndexTimeText(IndexMinute(DateTime{1999, 12, 31, 23, 59, 0, 6})), "1999-12-31 23:59");
  BackupIndex index = ParseIndex(kHead + "x.txt\tC:\\a\\x.txt\t2026-12-15 14:05\r\n");
  ASSERT_EQ(index.lines.size(), 1u);
  // A time read from the index and one made from a clock value are the same number, so the two can
  // be compared directly.
  EXPECT_EQ(index.lines[0].copied, IndexMinute(DateTime{2026, 12, 15, 14, 5, 0, 3}));
}

}  // namespace
}  // namespace pelvar
