// One source on two lines of an index (edited by hand): the backup names it
// by the line a restore takes, and writing the index again, sorted by name,
// moves neither.
#include <gtest/gtest.h>

#include "engine/restore/restore_catalog.h"
#include "engine/run/indexed_names.h"
#include "tests/fakes/ascii_fold.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

const std::string kDest = "D:\\Safe\\";
const std::string kHead = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";

// The name the backup gives `source` over the index `text`, and the index it writes then.
std::string NameGiven(const std::string& source, std::string& text) {
  FileRows rows;
  rows.Add(source, 0);
  BackupIndex read = ParseIndex(text);
  const std::function<bool(const std::string&)> holds = [](const std::string&) { return false; };
  const std::function<void()> pulse;
  IndexedNames named = NameRows(NamingInput{rows, kDest, fakes::AsciiFold, holds, pulse}, &read);
  text = FormatIndex(named.index, named.order, rows);
  return NameOf(named, 0, rows, kDest).target.substr(kDest.size());
}

std::string NameRestored(const std::string& text) {
  fakes::FakeFileSystem fs;
  fs.AddFile(kDest + "Index Vuvuver.txt", text);
  const RestoreCatalog catalog = RestoreCatalog::Read(fs, kDest);
  EXPECT_EQ(catalog.size(), 1u);
  return std::string(catalog.BackupName(0));
}

TEST(SourceChoiceTest, TheBackupAndTheRestoreTakeOneLineAndARewriteMovesNeither) {
  struct Case {
    const char* what;
    std::string lines;  // in the file's order, not sorted
    std::string name;
  };
  const Case cases[] = {
      {"the line copied last, though it comes second",
       "notes.txt\tC:\\a\\notes.txt\t2026-12-14 10:00\r\nnotes (2).txt\tC:\\a\\notes.txt\t2026-12-15 14:05\r\n",
       "notes (2).txt"},
      {"the line copied last, though it comes second by name too",
       "notes (2).txt\tC:\\a\\notes.txt\t2026-12-14 10:00\r\nnotes.txt\tC:\\A\\NOTES.TXT\t2026-12-15 14:05\r\n",
       "notes.txt"},
      {"copied in the same minute: the first by name, though it comes second",
       "notes.txt\tC:\\a\\notes.txt\t2026-12-15 14:05\r\nnotes (2).txt\tC:\\a\\notes.txt\t2026-12-15 14:05\r\n",
       "notes (2).txt"},
      {"never copied: the first by name",
       "notes.txt\tC:\\a\\notes.txt\t\r\nnotes (2).txt\tC:\\a\\notes.txt\t\r\n", "notes (2).txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = kHead + c.lines;
    EXPECT_EQ(NameRestored(text), c.name);
    EXPECT_EQ(NameGiven("C:\\a\\notes.txt", text), c.name);
    // Written again sorted by name (the copy times as they were): the same line, both ways.
    EXPECT_EQ(NameRestored(text), c.name);
    EXPECT_EQ(NameGiven("C:\\a\\notes.txt", text), c.name);
    // Both lines are still there: the other name is never given to another file.
    EXPECT_EQ(ParseIndex(text).lines.size(), 2u);
  }
}

}  // namespace
}  // namespace pelvar
