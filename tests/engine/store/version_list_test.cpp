/*
 * Checks the list of hashes kept in a run's version folder, using the fake file system in memory.
 * Lines are gathered in a VersionList, written to a temporary file in the private folder and moved
 * over the list in one step, then read back as a map from the case-folded name to the hash. Faults
 * set on single steps show that a failed write leaves the earlier list, or none, and no temporary
 * file.
 */
#include "engine/store/version_list.h"

#include <gtest/gtest.h>

#include "engine/store/backup_index.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

using fakes::Op;

const std::string kHead = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
const std::string kPrivate = "D:\\Safe\\~Vuvuver.tmp";
const std::string kRun = "D:\\Safe\\Versions Vuvuver\\2026-12-15 14.05";
const std::string kList = kRun + "\\Index Vuvuver.txt";
const std::string kTemp = kPrivate + "\\version list.tmp";

// The fifth column, Checked, is empty, so the line ends in a tab. It carries no line end: the
// expected contents add one after each line.
std::string Line(const std::string& name, const std::string& bytes) {
  return name + "\tC:\\a\\" + name + "\t2026-12-01 08:00\t" + HashText(HashOfBytes(bytes)) + "\t";
}

class VersionListTest : public ::testing::Test {
 protected:
  VersionListTest() {
    fs.AddDir(kPrivate);
    fs.AddDir(kRun);
  }
  // Runs after every test, so a text file left open on a failure path is caught too.
  void TearDown() override { EXPECT_EQ(fs.openTextFiles, 0); }

  fakes::FakeFileSystem fs;
};

TEST_F(VersionListTest, TheListIsWrittenThroughThePrivateFolderAndReadBackByName) {
  VersionList list;
  list.Add(Line("a.txt", "old a"));
  list.Add("b.txt\tC:\\b\\b.txt\t2026-12-01 08:00\t\t");  // a copy of before the hashes
  EXPECT_FALSE(list.Write(fs, kRun, kPrivate));
  EXPECT_EQ(fs.Content(kList), kHead + Line("a.txt", "old a") + "\r\n" + "b.txt\tC:\\b\\b.txt\t2026-12-01 08:00\t\t\r\n");
  EXPECT_FALSE(fs.Exists(kTemp));
  bool replaced = false;
  // The log holds the operation's name and both paths, so this finds the move from the temporary
  // file itself and not just a right result.
  for (const std::string& call : fs.calls) replaced |= call == "Replace " + kTemp + " " + kList;
  EXPECT_TRUE(replaced) << "moved into place in one step";

  const auto hashes = ReadVersionList(fs, kRun);
  ASSERT_EQ(hashes.size(), 2u);
  EXPECT_EQ(hashes.at(fs.FoldCase("A.TXT")), HashOfBytes("old a"));
  // A line with an empty hash column still gets an entry, with known false; only a missing list
  // gives an empty map.
  EXPECT_FALSE(hashes.at(fs.FoldCase("b.txt")).known);
  EXPECT_TRUE(ReadVersionList(fs, "D:\\Safe\\Versions Vuvuver\\2026-12-15 14.06").empty()) << "no list";
}

TEST_F(VersionListTest, AListThereAlreadyKeepsItsLinesAndANameListedThereIsNotListedAgain) {
  // A run earlier in the same minute kept a.txt here; its copy stays, and so does its line.
  fs.AddFile(kList, kHead + Line("a.txt", "first a") + "\r\n" + "a note\r\n");
  VersionList list;
  // Differs from the listed a.txt in case alone, so it counts as the same name and its hash is
  // dropped.
  list.Add(Line("A.txt", "second a"));
  list.Add(Line("c.txt", "old c"));
  list.Add(Line("c.txt", "old c"));
  EXPECT_FALSE(list.Write(fs, kRun, kPrivate));
  EXPECT_EQ(fs.Content(kList), kHead + Line("a.txt", "first a") + "\r\n" + "a note\r\n" + Line("c.txt", "old c") + "\r\n");
  EXPECT_EQ(ReadVersionList(fs, kRun).at(fs.FoldCase("a.txt")), HashOfBytes("first a"));
}

TEST_F(VersionListTest, AFailedWriteLeavesTheListAsItWasAndNoTemporaryFile) {
  const std::string earlier = kHead + Line("a.txt", "first a") + "\r\n";
  struct Case {
    const char* what;
    Op op;
    std::string path;
    int number;
    bool listThere;
  };
  const Case cases[] = {
      {"the temporary file refused", Op::kCreateText, kTemp, kPermissionDenied, true},
      {"the disk full while writing", Op::kWrite, kTemp, kDiskFull, true},
      {"the disk full with no list yet", Op::kWrite, kTemp, kDiskFull, false},
      {"the move refused", Op::kReplace, kList, kPathFileAccess, true},
      {"the list there cannot be read", Op::kReadBytes, kList, kPermissionDenied, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one file system, so the last case's faults and list must go first.
    fs.ClearFaults();
    fs.Remove(kList);
    if (c.listThere) fs.AddFile(kList, earlier);
    VersionList list;
    list.Add(Line("b.txt", "old b"));
    fs.FailOn(c.op, c.path, c.number);
    const std::optional<NumberedError> failure = list.Write(fs, kRun, kPrivate);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), c.number);
    EXPECT_EQ(fs.Exists(kList), c.listThere);
    if (c.listThere) {
      EXPECT_EQ(fs.Content(kList), earlier) << "no half list";
    }
    EXPECT_FALSE(fs.Exists(kTemp));
  }
}

TEST_F(VersionListTest, NothingAddedWritesNothing) {
  EXPECT_FALSE(VersionList().Write(fs, kRun, kPrivate));
  EXPECT_FALSE(fs.Exists(kList));
}

}  // namespace
}  // namespace pelvar
