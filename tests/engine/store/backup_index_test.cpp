#include "engine/store/backup_index.h"

#include <gtest/gtest.h>

namespace pelvar {
namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kHead = kBom + "Backup name\tSource path\tLast copied\r\n";

TEST(BackupIndexTest, WritesBomHeaderAndOneCrLfLinePerNameInTheGivenOrderThenTheUnreadable) {
  BackupIndex index;
  index.Add("b.txt", "C:\\b\\b.txt", 202612151405);
  index.Add("a.txt", "C:\\a\\a.txt");
  index.Add("r\xC3\xA9sum\xC3\xA9.txt", "C:\\d\xC3\xA9j\xC3\xA0\\r\xC3\xA9sum\xC3\xA9.txt", 202601020304);
  // While a row of the run holds the source, the line takes it from there.
  index.Add("", "", 202612151406, 1);
  index.Add("kept (2).txt", "", 0, 0);
  index.unreadable = {index.Keep("a line of someone's own"), index.Keep("x\ty")};
  FileRows rows;
  rows.Add("C:\\k\\Kept.txt", 0);
  rows.Add("C:\\own\\own.txt", 0);
  EXPECT_EQ(FormatIndex(index, {1, 0, 4, 3, 2}, rows),
            kHead + "a.txt\tC:\\a\\a.txt\t\r\n" + "b.txt\tC:\\b\\b.txt\t2026-12-15 14:05\r\n" +
                "kept (2).txt\tC:\\k\\Kept.txt\t\r\n" + "own.txt\tC:\\own\\own.txt\t2026-12-15 14:06\r\n" +
                "r\xC3\xA9sum\xC3\xA9.txt\tC:\\d\xC3\xA9j\xC3\xA0\\r\xC3\xA9sum\xC3\xA9.txt\t2026-01-02 03:04\r\n" +
                "a line of someone's own\r\nx\ty\r\n");
  // And back: the same lines, the same unreadable ones.
  index.lines.resize(3);
  BackupIndex again = ParseIndex(FormatIndex(index, {0, 1, 2}, {}));
  ASSERT_EQ(again.lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(again.Name(again.lines[i], {}), index.Name(index.lines[i], {}));
    EXPECT_EQ(again.Source(again.lines[i], {}), index.Source(index.lines[i], {}));
    EXPECT_EQ(again.lines[i].copied, index.lines[i].copied);
  }
  ASSERT_EQ(again.unreadable.size(), 2u);
  EXPECT_EQ(again.Text(again.unreadable[0]), "a line of someone's own");
  EXPECT_EQ(again.Text(again.unreadable[1]), "x\ty");
}

TEST(BackupIndexTest, LinesThatAreNoEntryAreKeptAsTheyAre) {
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
  };
  for (const char* line : kept) {
    SCOPED_TRACE(line);
    BackupIndex index = ParseIndex(kHead + "good.txt\tC:\\a\\good.txt\t\r\n" + line + "\r\n");
    ASSERT_EQ(index.lines.size(), 1u);
    EXPECT_EQ(index.Text(index.lines[0].name), "good.txt");
    ASSERT_EQ(index.unreadable.size(), 1u);
    EXPECT_EQ(index.Text(index.unreadable[0]), line);
    EXPECT_EQ(FormatIndex(index, {0}, {}), kHead + "good.txt\tC:\\a\\good.txt\t\r\n" + line + "\r\n")
        << "kept byte for byte";
  }
}

TEST(BackupIndexTest, ReadsAnIndexEditedByHand) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"no byte-order mark", "Backup name\tSource path\tLast copied\r\nx.txt\tC:\\a\\x.txt\t\r\n"},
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
  EXPECT_TRUE(ParseIndex("").lines.empty());
  // A header further down is no header.
  EXPECT_EQ(ParseIndex("x.txt\tC:\\a\\x.txt\t\r\nBackup name\tSource path\tLast copied\r\n").unreadable.size(), 1u);
}

TEST(BackupIndexTest, TimeIsYearMonthDayHoursMinutes) {
  EXPECT_EQ(IndexTimeText(IndexMinute(DateTime{2026, 3, 4, 5, 6, 7, 1})), "2026-03-04 05:06");
  EXPECT_EQ(IndexTimeText(IndexMinute(DateTime{1999, 12, 31, 23, 59, 0, 6})), "1999-12-31 23:59");
  BackupIndex index = ParseIndex(kHead + "x.txt\tC:\\a\\x.txt\t2026-12-15 14:05\r\n");
  ASSERT_EQ(index.lines.size(), 1u);
  EXPECT_EQ(index.lines[0].copied, IndexMinute(DateTime{2026, 12, 15, 14, 5, 0, 3}));
}

}  // namespace
}  // namespace pelvar
