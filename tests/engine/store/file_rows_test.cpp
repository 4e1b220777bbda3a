#include "engine/store/file_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelvar {
namespace {

TEST(FileRowsTest, APathIsItsFolderAndTheNameAfterItsLastBackslash) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\Data\\notes.txt", "C:\\Data\\", "notes.txt"},
      {"\\\\server\\share\\d\xC3\xA9j\xC3\xA0\\r\xC3\xA9sum\xC3\xA9.txt", "\\\\server\\share\\d\xC3\xA9j\xC3\xA0\\",
       "r\xC3\xA9sum\xC3\xA9.txt"},
      {"C:\\Data\\", "C:\\Data\\", ""},  // nothing after the last backslash
      {"notes.txt", "notes.txt", ""},    // no backslash at all: no file name, as the table has always read it
  };
  FileRows rows;
  for (const Case& c : cases) rows.Add(c.path, 7);
  for (size_t row = 0; row < rows.size(); ++row) {
    SCOPED_TRACE(cases[row].path);
    EXPECT_FALSE(rows.Unfilled(row));
    EXPECT_EQ(rows.Path(row), cases[row].path);
    EXPECT_EQ(rows.Folder(row), cases[row].folder);
    EXPECT_EQ(rows.Name(row), cases[row].name);
    EXPECT_EQ(rows.Length(row), 7);
  }
}

TEST(FileRowsTest, AReservedRowHasNoPathUntilFilled) {
  FileRows rows;
  rows.Add("C:\\a\\x.txt", 1);
  rows.Add("", 0);
  rows.Add("C:\\a\\y.txt", 2);
  EXPECT_TRUE(rows.Unfilled(1));
  EXPECT_EQ(rows.Path(1), "");
  EXPECT_EQ(rows.Name(1), "");
  rows.Fill(1, "C:\\b\\", "big.bin", 3LL << 30);
  // A folder given without its last backslash is split as its path is.
  rows.Add("C:\\b\\x", "y.txt", 0);
  EXPECT_EQ(rows.Path(3), "C:\\b\\xy.txt");
  EXPECT_EQ(rows.Name(3), "xy.txt");
  EXPECT_FALSE(rows.Unfilled(1));
  EXPECT_EQ(rows.Path(1), "C:\\b\\big.bin");
  EXPECT_EQ(rows.Length(1), 3LL << 30);
  EXPECT_EQ(rows.Path(2), "C:\\a\\y.txt") << "the rows around it are untouched";
  rows.Clear();
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(rows.Folders().empty());
}

// Names are kept in blocks that never move: a name read early is still
// there, unchanged, after the table has grown by many blocks, and a name
// longer than a block is kept whole.
TEST(FileRowsTest, NamesStayWhereTheyAreAsTheTableGrows) {
  FileRows rows;
  rows.Add("C:\\many\\", "first.txt", 0);
  const std::string_view first = rows.Name(0);
  for (int i = 0; i < 100000; ++i) rows.Add("C:\\many\\", "f" + std::to_string(i) + ".txt", i);
  const std::string huge(100 * 1024, 'h');
  rows.Add("C:\\other\\", huge, 1);
  rows.Add("C:\\other\\", "after.txt", 2);
  EXPECT_EQ(first, "first.txt");
  EXPECT_EQ(first.data(), rows.Name(0).data());
  EXPECT_EQ(rows.Path(50001), "C:\\many\\f50000.txt");
  EXPECT_EQ(rows.Length(50001), 50000);
  EXPECT_EQ(rows.Name(100001), huge);
  EXPECT_EQ(rows.Path(100002), "C:\\other\\after.txt");
  // Each folder is held once while its rows come one after another.
  EXPECT_EQ(rows.Folders(), (std::vector<std::string>{"C:\\many\\", "C:\\other\\"}));
}

}  // namespace
}  // namespace pelvar
