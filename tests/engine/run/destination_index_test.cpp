#include "engine/run/destination_index.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

using fakes::Op;

const std::string kDest = "D:\\Safe\\";
const std::string kIndex = "D:\\Safe\\Index Vuvuver.txt";
const std::string kFolder = "D:\\Safe\\~Vuvuver.tmp";
const std::string kHead = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
const std::string kOldHead = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";

class DestinationIndexTest : public ::testing::Test {
 protected:
  DestinationIndexTest() {
    fs.AddDir(kFolder);
    clock.now = DateTime{2026, 12, 15, 14, 5, 0, 3};
  }
  // The rows of a run; they live as long as the test.
  const FileRows& Rows(const std::vector<std::string>& paths) {
    rows_.Clear();
    for (const std::string& p : paths) rows_.Add(p, 0);
    return rows_;
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (size_t row = 0; row < rows_.size(); ++row) targets.push_back(index.NameOf(row).target);
    return targets;
  }

  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  FileRows rows_;
  DestinationIndex index{fs, clock, kDest};
};

TEST_F(DestinationIndexTest, AnIndexIsWrittenThroughThePrivateFolderAndMovedIntoPlace) {
  index.Read();
  index.Name(Rows({"C:\\b\\b.txt", "C:\\a\\a.txt"}), nullptr);
  EXPECT_FALSE(index.Write(kFolder));
  EXPECT_EQ(fs.Content(kIndex), kHead + "a.txt\tC:\\a\\a.txt\t\t\t\r\nb.txt\tC:\\b\\b.txt\t\t\t\r\n");
  EXPECT_EQ(fs.FilesUnder(kFolder), std::vector<std::string>{});
  bool replaced = false;
  for (const std::string& call : fs.calls) replaced |= call == "Replace " + kFolder + "\\index.tmp " + kIndex;
  EXPECT_TRUE(replaced);

  index.Copied(0, HashOfBytes("b"));
  EXPECT_FALSE(index.Write(""));  // no folder: a temporary name beside it
  EXPECT_EQ(fs.Content(kIndex), kHead + "a.txt\tC:\\a\\a.txt\t\t\t\r\nb.txt\tC:\\b\\b.txt\t2026-12-15 14:05\t" +
                                    HashText(HashOfBytes("b")) + "\t\r\n");
  EXPECT_FALSE(fs.Exists(kDest + "~Index Vuvuver.tmp"));
}

TEST_F(DestinationIndexTest, AFailedWriteLeavesTheOldIndexAndNoTemporaryFile) {
  const std::string old = kOldHead + "a.txt\tC:\\a\\a.txt\t2026-12-01 08:00\r\n";
  struct Case {
    const char* what;
    Op op;
    std::string path;
    int number;
  };
  const Case cases[] = {
      {"the temporary file refused", Op::kCreateText, kFolder + "\\index.tmp", kPermissionDenied},
      {"the disk full while writing", Op::kWrite, kFolder + "\\index.tmp", kDiskFull},
      {"the move refused", Op::kReplace, kIndex, kPathFileAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs.ClearFaults();
    fs.AddFile(kIndex, old);
    DestinationIndex index{fs, clock, kDest};
    index.Read();
  index.Name(Rows({"C:\\a\\a.txt", "C:\\b\\b.txt"}), nullptr);
    fs.FailOn(c.op, c.path, c.number);
    std::optional<NumberedError> failure = index.Write(kFolder);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), c.number);
    EXPECT_EQ(fs.Content(kIndex), old);
    EXPECT_FALSE(fs.Exists(kFolder + "\\index.tmp"));
  }
}

TEST_F(DestinationIndexTest, AnIndexThatCannotBeReadIsNeverWrittenOverAndNoFileIsTaken) {
  fs.AddFile(kIndex, kHead + "x.txt\tC:\\a\\x.txt\t\r\n");
  fs.AddFile(kDest + "y.txt", "someone's");
  fs.FailOn(Op::kReadBytes, kIndex, kPermissionDenied);
  index.Read();
  index.Name(Rows({"C:\\a\\x.txt", "C:\\b\\y.txt", "C:\\c\\z.txt"}), nullptr);
  ASSERT_TRUE(index.ReadFailure());
  EXPECT_EQ(index.ReadFailure()->Number(), kPermissionDenied);
  // What the index says is not known: no file of the destination is written over.
  EXPECT_EQ(Targets(), (std::vector<std::string>{kDest + "x.txt", kDest + "y (2).txt", kDest + "z.txt"}));
  EXPECT_FALSE(index.Write(kFolder));
  EXPECT_EQ(fs.Content(kIndex), kHead + "x.txt\tC:\\a\\x.txt\t\r\n");
}

TEST_F(DestinationIndexTest, TheIndexReadNamesTheRowsAndKeepsWhatItCannotRead) {
  fs.AddFile(kIndex, kHead + "report.txt\tC:\\da\\report.txt\t2026-12-01 08:00\r\nnot a line\r\n");
  fs.AddFile(kDest + "report.txt", "the only copy");
  index.Read();
  index.Name(Rows({"C:\\db\\report.txt"}), nullptr);
  EXPECT_EQ(Targets(), std::vector<std::string>{kDest + "report (2).txt"});
  index.Copied(0, CopyHash());
  EXPECT_FALSE(index.Write(kFolder));
  // By name as the file system compares names: " " comes before ".".
  EXPECT_EQ(fs.Content(kIndex), kHead + "report (2).txt\tC:\\db\\report.txt\t2026-12-15 14:05\t\t\r\n" +
                                    "report.txt\tC:\\da\\report.txt\t2026-12-01 08:00\t\t\r\n" + "not a line\r\n");
}

TEST_F(DestinationIndexTest, ALineKeepsItsHashAndCheckTillItsSourceIsCopiedAgain) {
  const std::string a = HashText(HashOfBytes("a")), b = HashText(HashOfBytes("b"));
  fs.AddFile(kIndex, kHead + "a.txt\tC:\\a\\a.txt\t2026-12-01 08:00\t" + a + "\t2026-12-10 03:12 good\r\n" +
                         "b.txt\tC:\\b\\b.txt\t2026-12-01 08:00\t" + b + "\t2026-12-10 03:12 damaged\r\n");
  index.Read();
  index.Name(Rows({"C:\\a\\a.txt", "C:\\b\\b.txt", "C:\\c\\c.txt"}), nullptr);
  // The replaced copy's line, as it stood before the copy.
  const std::string before = "b.txt\tC:\\b\\b.txt\t2026-12-01 08:00\t" + b + "\t2026-12-10 03:12 damaged";
  EXPECT_EQ(index.LineText(1), before);
  EXPECT_EQ(index.LineText(2), "c.txt\tC:\\c\\c.txt\t\t\t");
  EXPECT_EQ(index.LineText(3), "") << "no such row";
  const std::string c = HashText(HashOfBytes("new b"));
  index.Copied(1, HashOfBytes("new b"));
  EXPECT_EQ(index.LineText(1), "b.txt\tC:\\b\\b.txt\t2026-12-15 14:05\t" + c + "\t") << "a new copy is not checked yet";
  index.Copied(2, CopyHash());
  EXPECT_FALSE(index.Write(kFolder));
  EXPECT_EQ(fs.Content(kIndex), kHead + "a.txt\tC:\\a\\a.txt\t2026-12-01 08:00\t" + a + "\t2026-12-10 03:12 good\r\n" +
                                    "b.txt\tC:\\b\\b.txt\t2026-12-15 14:05\t" + c + "\t\r\n" +
                                    "c.txt\tC:\\c\\c.txt\t2026-12-15 14:05\t\t\r\n");
}

}  // namespace
}  // namespace pelvar
