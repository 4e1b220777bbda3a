/*
 * Checks which name each row of a file table gets in the destination, with and without an index of
 * the names given earlier. The helper Name builds the rows, hands them to NameRows with a way to
 * ask what the destination holds, and reads each row's answer back through NameOf. Names and
 * source paths are compared folded, so X.txt and x.TXT are one name. The later tests look at the
 * index that comes back, its order and the lines it keeps.
 */
#include "engine/run/indexed_names.h"

#include <gtest/gtest.h>

#include "tests/fakes/ascii_fold.h"

#include <algorithm>
#include <set>

namespace pelvar {
namespace {

const std::string kDest = "D:\\Safe\\";

const auto& Fold = fakes::AsciiFold;

// Keeps the rows beside the result, because the name and source of an index line are read with the
// rows at hand. A result is of use only with the rows it was made from.
struct Named {
  FileRows rows;
  IndexedNames result;
  std::vector<std::string> names;  // the file name of each row
  // True where this run gives the name for the first time; false for a name the index already had,
  // a repeated source or an empty row.
  std::vector<bool> given;
  DestinationName Of(size_t row) const { return NameOf(result, row, rows, kDest); }
  std::string SourceOfLine(size_t line) const { return std::string(result.index.Source(result.index.lines[line], rows)); }
  std::string NameOfLine(size_t line) const { return std::string(result.index.Name(result.index.lines[line], rows)); }
};

// `index` null: the destination has none. `files`: what the destination holds.
Named Name(const std::vector<std::string>& sources, BackupIndex* index, const std::set<std::string>& files = {}) {
  Named named;
  for (const std::string& s : sources) named.rows.Add(s, 0);
  std::set<std::string> folded;
  // Folded on both sides, here and in the question below, so that the fake destination ignores
  // case as Fold does.
  for (const std::string& f : files) folded.insert(Fold(f));
  std::function<bool(const std::string&)> holds = [&](const std::string& name) { return folded.count(Fold(name)) > 0; };
  std::function<void()> pulse;
  named.result = NameRows(NamingInput{named.rows, kDest, Fold, holds, pulse}, index);
  for (size_t row = 0; row < named.rows.size(); ++row) {
    const DestinationName n = named.Of(row);
    // An empty row has the bare destination as its target, so cutting off kDest leaves an empty
    // name for it.
    named.names.push_back(n.target.substr(kDest.size()));
    named.given.push_back(n.given);
  }
  return named;
}

struct Entry {
  std::string name, source;
  // The time as one number, digits in the order year, month, day, hour, minute: 2026-12-14 10:00
  // is 202612141000. Zero stands for not copied yet.
  std::uint64_t copied;
};

BackupIndex Index(const std::vector<Entry>& entries) {
  BackupIndex index;
  for (const Entry& e : entries) index.Add(e.name, e.source, e.copied);
  return index;
}

TEST(IndexedNamesTest, RowsAreNamedByTheIndexThenByTheFirstComeRule) {
  struct Case {
    const char* what;
    std::vector<Entry> index;
    std::set<std::string> files;  // in the destination
    std::vector<std::string> sources;
    std::vector<std::string> names;
    std::vector<bool> given;
  };
  // The cases together show the order of choice: names from the index, then free plain names of
  // new sources, then numbers. So with n.txt held by the index, C:\b\n.txt skips n (2).txt,
  // although its row comes first, because C:\c has a file really called that, and ends as n
  // (3).txt.
  const Case cases[] = {
      {"a source gone from the disk keeps its name; the new file of that name is numbered",
       {{"report.txt", "C:\\da\\report.txt", 202612141000}},
       {"report.txt"},
       {"C:\\db\\report.txt"},
       {"report (2).txt"},
       {true}},
      {"a new file earlier in the table does not move the names of the others",
       {{"notes.txt", "C:\\b\\notes.txt", 0}, {"notes (2).txt", "C:\\c\\notes.txt", 0}},
       {"notes.txt", "notes (2).txt"},
       {"C:\\a\\notes.txt", "C:\\b\\notes.txt", "C:\\c\\notes.txt"},
       {"notes (3).txt", "notes.txt", "notes (2).txt"},
       {true, false, false}},
      {"a file the index does not know is not written over, nor its numbered neighbour",
       {},
       {"x.txt", "x (2).txt"},
       {"C:\\a\\x.txt"},
       {"x (3).txt"},
       {true}},
      {"a free name is taken as it is", {{"a.txt", "C:\\a\\a.txt", 0}}, {"a.txt"}, {"C:\\b\\b.txt"}, {"b.txt"}, {true}},
      {"the same source twice: one name, given once",
       {},
       {},
       {"C:\\a\\x.txt", "c:\\A\\X.TXT"},
       {"x.txt", "x.txt"},
       {true, false}},
      {"a source spelt in another case keeps its name",
       {{"X (2).TXT", "C:\\B\\X.TXT", 0}},
       {},
       {"c:\\b\\x.txt"},
       {"X (2).TXT"},
       {false}},
      {"a real numbered name of a new source comes before a numbered copy",
       {{"n.txt", "C:\\a\\n.txt", 0}},
       {},
       {"C:\\b\\n.txt", "C:\\c\\n (2).txt"},
       {"n (3).txt", "n (2).txt"},
       {true, true}},
      {"the index's own name is never a copy's",
       {},
       {},
       {"C:\\a\\index vuvuver.txt"},
       {"index vuvuver (2).txt"},
       {true}},
      {"an empty row is skipped", {}, {}, {"", "C:\\a\\x.txt"}, {"", "x.txt"}, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackupIndex index = Index(c.index);
    Named named = Name(c.sources, &index, c.files);
    EXPECT_EQ(named.names, c.names);
    EXPECT_EQ(named.given, c.given);
  }
}

TEST(IndexedNamesTest, WithoutAnIndexTheDestinationIsNotLookedAtAndEveryNameIsNew) {
  // Yesterday's copies keep their names: the files there are overwritten.
  const std::vector<std::string> sources{"C:\\a\\notes.txt", "C:\\b\\Notes.TXT", "C:\\c\\Index Vuvuver.txt"};
  // The null index makes the difference: both files listed here are held by the destination, yet
  // neither pushes a name on. The number of Notes (2).TXT comes from the clash with row 0.
  Named named = Name(sources, nullptr, {"notes.txt", "Notes (2).TXT"});
  EXPECT_EQ(named.names, (std::vector<std::string>{"notes.txt", "Notes (2).TXT", "Index Vuvuver (2).txt"}));
  EXPECT_EQ(named.given, (std::vector<bool>{true, true, true}));
  const IndexedNames& r = named.result;
  EXPECT_FALSE(named.Of(0).numbered);
  EXPECT_TRUE(named.Of(1).numbered);
  EXPECT_EQ(named.Of(1).takenName, "notes.txt");
  EXPECT_EQ(named.Of(1).takenBy, "C:\\a\\notes.txt");
  // No row and no line holds the index's own name, so the holder told is the path of the index in
  // the destination.
  EXPECT_EQ(named.Of(2).takenBy, kDest + "Index Vuvuver.txt");
  // One line per source, in the order of the names as the file system compares them.
  ASSERT_EQ(r.index.lines.size(), 3u);
  std::vector<std::string> sorted;
  for (size_t i : r.order) sorted.push_back(named.NameOfLine(i));
  EXPECT_EQ(sorted, (std::vector<std::string>{"Index Vuvuver (2).txt", "Notes (2).TXT", "notes.txt"}));
  for (size_t row = 0; row < 3; ++row) EXPECT_EQ(named.SourceOfLine(r.lineOfRow[row]), sources[row]);
}

// Many lines are sorted a piece at a time and merged: the order is still
// the order of the folded names, each line once, for a table a few pieces big.
TEST(IndexedNamesTest, ManyLinesComeInTheOrderOfTheirFoldedNames) {
  std::vector<std::string> sources;
  // 12365 lines: three times 4096 and 77 more, so the last piece to be merged is a short one.
  const int count = 3 * 4096 + 77;
  for (int i = 0; i < count; ++i) {
    // 7919 is prime and does not divide 12365, so the remainders take each value from 0 to 12364
    // once. The largest product is 97910516, which still fits a 32-bit int.
    const int n = (i * 7919) % count;  // every number once, out of order
    // F and f are mixed so that sorting by the raw bytes, which puts all capitals first, would
    // fail the check.
    sources.push_back("C:\\d" + std::to_string(i % 5) + "\\" + (n % 2 ? "F" : "f") + std::to_string(n) + ".txt");
  }
  Named named = Name(sources, nullptr);
  const IndexedNames& r = named.result;
  ASSERT_EQ(r.order.size(), sources.size());
  std::vector<std::string> folded;
  for (std::uint32_t line : r.order) folded.push_back(Fold(named.NameOfLine(line)));
  EXPECT_TRUE(std::is_sorted(folded.begin(), folded.end()));
  // A merge that dropped one line and doubled another could still come out sorted, so the lines
  // are counted as well.
  EXPECT_EQ(std::set<std::uint32_t>(r.order.begin(), r.order.end()).size(), sources.size()) << "each line once";
}

TEST(IndexedNamesTest, TheIndexKeepsEveryLineAndTellsWhoHoldsATakenName) {
  // As read from the file: the same name twice, and a note of someone's.
  BackupIndex index = ParseIndex(
      "gone.txt\tC:\\old\\gone.txt\t2026-12-01 08:00\r\n"
      "X.txt\tC:\\A\\X.txt\t2026-12-01 08:00\r\n"
      "someone's note\r\n"
      "x.TXT\tC:\\b\\x.txt\t2026-12-01 08:00\r\n");
  // C:\a\x.txt matches the line of C:\A\X.txt and keeps its name. C:\new\gone.txt is another
  // source than C:\old\gone.txt, so it has to step aside.
  Named named = Name({"C:\\a\\x.txt", "C:\\new\\gone.txt"}, &index, {"gone.txt", "X.txt"});
  EXPECT_EQ(named.names, (std::vector<std::string>{"X.txt", "gone (2).txt"}));
  const IndexedNames& r = named.result;
  EXPECT_EQ(named.Of(1).takenName, "gone.txt");
  EXPECT_EQ(named.Of(1).takenBy, "C:\\old\\gone.txt");
  // The second line of one name is kept as text (in the index's form of
  // today); the source of a kept name takes its spelling of today.
  std::vector<std::string> unreadable;
  for (const TextPiece& piece : r.index.unreadable) unreadable.emplace_back(r.index.Text(piece));
  // The line had three columns and comes back with five, the last two empty, hence the two tabs at
  // its end.
  EXPECT_EQ(unreadable, (std::vector<std::string>{"someone's note", "x.TXT\tC:\\b\\x.txt\t2026-12-01 08:00\t\t"}));
  ASSERT_EQ(r.index.lines.size(), 3u);
  EXPECT_EQ(named.SourceOfLine(r.lineOfRow[0]), "C:\\a\\x.txt");
  EXPECT_EQ(named.NameOfLine(r.lineOfRow[0]), "X.txt");
  // Naming leaves the time of a kept line alone, while the line of a new name starts with zero.
  EXPECT_EQ(r.index.lines[r.lineOfRow[0]].copied, 202612010800u);
  EXPECT_EQ(named.NameOfLine(r.lineOfRow[1]), "gone (2).txt");
  EXPECT_EQ(r.index.lines[r.lineOfRow[1]].copied, 0u);
  EXPECT_EQ(named.NameOfLine(0), "gone.txt") << "a source gone keeps its line";
  EXPECT_EQ(named.SourceOfLine(0), "C:\\old\\gone.txt");
}

}  // namespace
}  // namespace pelvar
