#include "engine/run/destination_names.h"

#include <gtest/gtest.h>

#include "tests/fakes/ascii_fold.h"


namespace pelvar {
namespace {

const std::string kDest = "D:\\Safe\\";

const auto& Fold = fakes::AsciiFold;

FileRows Rows(const std::vector<std::string>& paths) {
  FileRows rows;
  for (const std::string& p : paths) rows.Add(p, 0);
  return rows;
}

struct Case {
  const char* what;
  std::vector<std::string> sources;
  std::vector<std::string> names;  // the file name each row is written under
};

TEST(DestinationNamesTest, EveryRowGetsAFreeNameInTableOrder) {
  const Case cases[] = {
      {"distinct names stay as they are", {"C:\\a\\x.txt", "C:\\b\\y.txt"}, {"x.txt", "y.txt"}},
      {"a name taken without regard to case",
       {"C:\\a\\notes.txt", "C:\\b\\Notes.TXT"},
       {"notes.txt", "Notes (2).TXT"}},
      {"a real numbered name keeps its name; the copy passes it by",
       {"C:\\a\\notes.txt", "C:\\b\\notes.txt", "C:\\b\\notes (2).txt", "C:\\c\\NOTES.txt"},
       {"notes.txt", "notes (3).txt", "notes (2).txt", "NOTES (4).txt"}},
      {"no extension", {"C:\\a\\README", "C:\\b\\README"}, {"README", "README (2)"}},
      {"the number goes before the last dot only",
       {"C:\\a\\a.tar.gz", "C:\\b\\a.tar.gz"},
       {"a.tar.gz", "a.tar (2).gz"}},
      {"a leading dot starts no extension", {"C:\\a\\.profile", "C:\\b\\.profile"}, {".profile", ".profile (2)"}},
      {"the same file named twice is copied twice under its name",
       {"C:\\a\\x.txt", "c:\\A\\X.TXT"},
       {"x.txt", "x.txt"}},
      {"a numbered file named twice keeps its one numbered name",
       {"C:\\a\\x.txt", "C:\\b\\x.txt", "C:\\b\\x.txt"},
       {"x.txt", "x (2).txt", "x (2).txt"}},
      {"an empty row is skipped by the numbering",
       {"", "C:\\a\\x.txt", "", "C:\\b\\x.txt"},
       {"", "x.txt", "", "x (2).txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DestinationName> names = NameDestinations(Rows(c.sources), kDest, Fold);
    ASSERT_EQ(names.size(), c.names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i].target, kDest + c.names[i]) << "row " << i;
  }
}

TEST(DestinationNamesTest, ANumberedRowNamesTheRowThatHoldsItsName) {
  std::vector<DestinationName> names =
      NameDestinations(Rows({"C:\\a\\notes.txt", "C:\\b\\Notes.TXT", "C:\\a\\notes.txt"}), kDest, Fold);
  EXPECT_FALSE(names[0].numbered);
  EXPECT_TRUE(names[1].numbered);
  EXPECT_EQ(names[1].takenName, "notes.txt");
  EXPECT_EQ(names[1].takenBy, "C:\\a\\notes.txt");
  EXPECT_FALSE(names[2].numbered) << "the same file again is no second name";
}

TEST(DestinationNamesTest, ManyFilesOfOneNameAreNumberedInOrderWithoutGaps) {
  std::vector<std::string> paths;
  for (int i = 0; i < 2000; ++i) paths.push_back("C:\\d" + std::to_string(i) + "\\index.html");
  std::vector<DestinationName> names = NameDestinations(Rows(paths), kDest, Fold);
  EXPECT_EQ(names[0].target, kDest + "index.html");
  for (int i = 1; i < 2000; ++i)
    ASSERT_EQ(names[static_cast<size_t>(i)].target, kDest + "index (" + std::to_string(i + 1) + ").html");
}

}  // namespace
}  // namespace pelvar
