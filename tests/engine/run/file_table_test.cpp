/*
 * Fills a table of files from single paths and whole folders on a fake disk, then reads the rows
 * back by number. The cases hold two ways of failing apart: a missing file, folder or drive throws
 * a numbered error to the caller, while a name or a listing that fails within a folder is told in
 * a box and does not reach the caller. Rows stay until Clear, so a test that adds several times
 * counts on from the rows before.
 */
#include "engine/run/file_table.h"

#include <gtest/gtest.h>

#include "engine/base/numbered_error.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeFileSystem;
using fakes::Op;
using fakes::ScriptedPrompter;

class FileTableTest : public ::testing::Test {
 protected:
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (std::int64_t row = 0; row < table.Count(); ++row) out.push_back(table.Path(row));
    return out;
  }

  FakeFileSystem fs;
  ScriptedPrompter prompter;
  // Stands after the two fakes it is built from, since members are built in the order they are
  // declared.
  FileTable table{fs, prompter};
};

TEST_F(FileTableTest, RowsFollowTheEntriesAndTheEnumerationOrder) {
  fs.AddFile("C:\\a.txt", "aaa");
  fs.AddFile("C:\\b.txt", "b");
  fs.AddFile("C:\\docs\\y.txt", "yy");  // made first: listed first, nothing is sorted
  fs.AddFile("C:\\docs\\x.txt", "x");
  fs.AddDir("C:\\docs\\sub");
  fs.AddFile("C:\\docs\\hidden.txt", "h", kHidden | kArchive);
  fs.AddFile("C:\\docs\\system.txt", "s", kSystem);
  fs.AddFile("C:\\docs\\ro.txt", "r", kReadOnly);

  table.AddFile("C:\\a.txt");
  table.AddFile("C:\\b.txt");
  table.MtxAddDir("C:\\docs\\");
  table.AddFile("C:\\docs\\x.txt");  // the same file again is a second row

  // Of docs only y, x and ro come: sub is a folder, and the hidden and the system flag each keep a
  // file out, while read-only does not. So y.txt is row 2, with length 2.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\a.txt", "C:\\b.txt", "C:\\docs\\y.txt", "C:\\docs\\x.txt",
                                               "C:\\docs\\ro.txt", "C:\\docs\\x.txt"}));
  EXPECT_EQ(table.Length(0), 3);
  EXPECT_EQ(table.Length(2), 2);
  EXPECT_TRUE(prompter.shown.empty());
  table.Clear();
  EXPECT_EQ(table.Count(), 0);
}

TEST_F(FileTableTest, DirectoryWithoutPlainFilesLeavesOneEmptyRow) {
  fs.AddFile("C:\\a.txt");
  fs.AddDir("C:\\only\\sub");
  fs.AddFile("C:\\only\\h.txt", "", kHidden);
  fs.AddDir("E:\\");  // an empty drive: its root lists nothing at all
  table.AddFile("C:\\a.txt");
  table.MtxAddDir("C:\\only\\");
  table.MtxAddDir("E:\\");
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\a.txt", "", ""}));
  EXPECT_TRUE(prompter.shown.empty());
}

// A folder or drive that is not there is no empty folder: the caller hears of
// it, and the reserved row still counts as before.
TEST_F(FileTableTest, MissingFolderOrDriveRaisesAfterReservingTheRow) {
  fs.AddFile("C:\\a.txt");
  for (const char* dir : {"C:\\gone\\", "Q:\\", "Q:\\Data\\"}) {
    SCOPED_TRACE(dir);
    // Rows pile up over the passes, so each one starts from its own count: 0, 1, then 2.
    const std::int64_t before = table.Count();
    try {
      table.MtxAddDir(dir);
      ADD_FAILURE() << "no error";
    } catch (const NumberedError& e) {
      EXPECT_EQ(e.Number(), kFileNotFound);
    }
    ASSERT_EQ(table.Count(), before + 1);
    EXPECT_EQ(table.Path(before), "");
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FileTableTest, AMissingFileRaises53AndAddsNothing) {
  try {
    table.AddFile("C:\\vanished.txt");
    ADD_FAILURE() << "no error";
  } catch (const NumberedError& e) {
    EXPECT_EQ(e.Number(), kFileNotFound);
  }
  EXPECT_EQ(table.Count(), 0);
}

TEST_F(FileTableTest, NameThatFailsIsReportedAndTheRestOfTheFolderStillComes) {
  for (const char* name : {"1", "2", "3", "4"}) fs.AddFile(std::string("C:\\d\\") + name + ".txt");
  fs.AddFile("C:\\e\\1.txt");

  // The first name failing leaves the reserved row to the next one.
  fs.FailOn(Op::kFileLength, "C:\\d\\1.txt", kDiskNotReady, 1);
  fs.FailOn(Op::kFileLength, "C:\\d\\3.txt", kFileNotFound, 1);
  table.MtxAddDir("C:\\d\\");
  // A listing that fails outright ends that folder only.
  fs.FailOn(Op::kList, "", kDiskNotReady, 1);
  table.MtxAddDir("C:\\e\\");

  // 1.txt fails before the reserved row is filled, so 2.txt takes it and 4.txt adds the next. The
  // last, empty row is the one reserved for C:\e before its listing failed.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\d\\2.txt", "C:\\d\\4.txt", ""}));
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"MtxAddDir:\n\n71:Disk not ready\n\nC:\\d\\1.txt",
                                                        "MtxAddDir:\n\n53:File not found\n\nC:\\d\\3.txt",
                                                        "MtxAddDir:\n\n71:Disk not ready\n\nC:\\e\\"}));
  for (const auto& m : prompter.shown) {
    EXPECT_EQ(m.icon, Icon::kCritical);
    EXPECT_EQ(m.buttons, Buttons::kOk);
    EXPECT_EQ(m.title, "Pelvar Backup");
  }
}

TEST_F(FileTableTest, GrowsPast32767RowsAndKeepsLengthsPast2GiB) {
  const int files = 40000;
  for (int i = 0; i < files; ++i) fs.AddFile("C:\\many\\f" + std::to_string(i) + ".txt");
  // 3LL << 30 is 3221225472, above the 2147483647 that a signed 32-bit length can hold. The LL
  // matters: the shift would overflow a 32-bit int.
  fs.AddSizedFile("C:\\big.iso", 3LL << 30);
  table.MtxAddDir("C:\\many\\");
  table.AddFile("C:\\big.iso");
  EXPECT_TRUE(prompter.shown.empty());
  ASSERT_EQ(table.Count(), files + 1);
  EXPECT_EQ(table.Path(files - 1), "C:\\many\\f39999.txt");
  EXPECT_EQ(table.Length(files), 3LL << 30);
}

TEST(FileName, IsTheTextAfterTheLastBackslash) {
  // Without a backslash the result is empty, not the whole text: x.txt gives nothing, while \a
  // gives a.
  struct Case { const char* path; const char* name; };
  for (const Case& c : {Case{"C:\\docs\\x.txt", "x.txt"}, Case{"x.txt", ""}, Case{"C:\\docs\\", ""},
                        Case{"\\a", "a"}, Case{"", ""}}) {
    EXPECT_EQ(FileTable::FileName(c.path), c.name) << c.path;
  }
}

}  // namespace
}  // namespace pelvar
