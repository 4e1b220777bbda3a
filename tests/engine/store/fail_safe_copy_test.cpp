#include "engine/store/fail_safe_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/base/numbered_error.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

using fakes::FakeFileSystem;
using fakes::Op;

const char* const kDest = "D:\\Safe\\";
const char* const kFolder = "D:\\Safe\\~Vuvuver.tmp";
const char* const kOtherFolder = "D:\\Safe\\~Vuvuver.tm2";
const char* const kInFolder = "D:\\Safe\\~Vuvuver.tmp\\copy.tmp";
const char* const kBeside = "D:\\Safe\\~Vuvuver.tmp";  // the temporary name without the folder
const char* const kSource = "C:\\Data\\b.txt";
const char* const kTarget = "D:\\Safe\\b.txt";

class FailSafeCopyTest : public ::testing::Test {
 protected:
  FailSafeCopyTest() {
    fs.AddDir(kDest);
    fs.AddFile(kSource, "new bytes of b");
  }

  size_t CallsOf(const std::string& call) const {
    return static_cast<size_t>(std::count(fs.calls.begin(), fs.calls.end(), call));
  }
  // The number `copy` throws, 0 when it throws nothing.
  static int Thrown(const std::function<void()>& copy) {
    try {
      copy();
    } catch (const NumberedError& e) {
      return e.Number();
    }
    return 0;
  }

  FakeFileSystem fs;
};

TEST_F(FailSafeCopyTest, CopiesGoThroughOneHiddenFolderThatIsEmptyBetweenFilesAndGoneAtTheEnd) {
  fs.AddFile(kTarget, "old b");
  fs.AddFile("C:\\Data\\a.txt", "a", kReadOnly | kArchive);
  FailSafeCopy copy(fs, kDest);

  copy.Begin();
  ASSERT_EQ(copy.Folder(), kFolder);
  EXPECT_EQ(fs.Attributes(kFolder), kHidden | kDirectory);
  copy.Copy(kSource, kTarget);                   // over an older copy
  copy.Copy("C:\\Data\\a.txt", "D:\\Safe\\a.txt");  // a new file, read-only
  EXPECT_TRUE(fs.FilesUnder(kFolder).empty());
  EXPECT_EQ(fs.Content(kTarget), "new bytes of b");
  EXPECT_EQ(fs.Content("D:\\Safe\\a.txt"), "a");
  EXPECT_EQ(CallsOf("Replace " + std::string(kInFolder) + " " + kTarget), 1u);
  EXPECT_EQ(CallsOf("Replace " + std::string(kInFolder) + " D:\\Safe\\a.txt"), 1u);
  copy.End();

  EXPECT_FALSE(fs.Exists(kFolder));
  EXPECT_EQ(fs.FilesUnder(kDest), (std::vector<std::string>{kTarget, "D:\\Safe\\a.txt"}));
  EXPECT_TRUE(fs.DirsUnder(kDest).empty());
  copy.End();  // twice is harmless
}

// A copy left in the folder because its removal failed is copied over.
TEST_F(FailSafeCopyTest, LeftoverThatCouldNotBeRemovedIsCopiedOver) {
  FailSafeCopy copy(fs, kDest);
  copy.Begin();
  fs.AddFile(kInFolder, "stuck");
  copy.Copy(kSource, kTarget);
  EXPECT_EQ(fs.Content(kTarget), "new bytes of b");
  EXPECT_TRUE(fs.FilesUnder(kFolder).empty());
}

// Whatever step fails, the destination holds the old copy or nothing, and
// the folder holds nothing once the failure is thrown.
TEST_F(FailSafeCopyTest, AFailureAtAnyStepLeavesTheOldCopyOrNothingAndNoTemporaryFile) {
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> fault;
    int number;
  };
  const std::vector<Case> cases = {
      {"copy into the folder full part-way", [](FakeFileSystem& f) { f.FailCopyPartWay(kSource, kDiskFull); }, kDiskFull},
      {"copy into the folder: I/O error part-way", [](FakeFileSystem& f) { f.FailCopyPartWay(kSource, kDeviceIO); },
       kDeviceIO},
      {"source refused", [](FakeFileSystem& f) { f.FailOn(Op::kCopy, kSource, kPermissionDenied, 1); },
       kPermissionDenied},
      {"move: disk full", [](FakeFileSystem& f) { f.FailOn(Op::kReplace, kTarget, kDiskFull, 1); }, kDiskFull},
      {"move: I/O error", [](FakeFileSystem& f) { f.FailOn(Op::kReplace, kTarget, kDeviceIO, 1); }, kDeviceIO},
      {"move: protected", [](FakeFileSystem& f) { f.FailOn(Op::kReplace, kTarget, kPermissionDenied, 1); },
       kPermissionDenied},
      {"move: not ready", [](FakeFileSystem& f) { f.FailOn(Op::kReplace, kTarget, kDiskNotReady, 1); }, kDiskNotReady},
      {"move: access error", [](FakeFileSystem& f) { f.FailOn(Op::kReplace, kTarget, kPathFileAccess, 1); },
       kPathFileAccess},
      {"move: path gone", [](FakeFileSystem& f) { f.FailOn(Op::kReplace, kTarget, kPathNotFound, 1); }, kPathNotFound},
      {"move onto a read-only copy", [](FakeFileSystem& f) { f.SetAttributesDirect(kTarget, kReadOnly | kArchive); },
       kPathFileAccess},
      // The copy of a read-only source is read-only, and must still go.
      {"read-only source, move refused",
       [](FakeFileSystem& f) {
         f.SetAttributesDirect(kSource, kReadOnly | kArchive);
         f.FailOn(Op::kReplace, kTarget, kDiskFull, 1);
       },
       kDiskFull},
  };
  for (const Case& c : cases) {
    for (bool olderCopy : {true, false}) {
      if (!olderCopy && std::string(c.name) == "move onto a read-only copy") continue;
      SCOPED_TRACE(std::string(c.name) + (olderCopy ? ", older copy" : ", new file"));
      FakeFileSystem files;
      files.AddDir(kDest);
      files.AddFile(kSource, "new bytes of b");
      if (olderCopy) files.AddFile(kTarget, "old b");
      c.fault(files);
      FailSafeCopy copy(files, kDest);
      copy.Begin();

      EXPECT_EQ(Thrown([&] { copy.Copy(kSource, kTarget); }), c.number);

      EXPECT_TRUE(files.FilesUnder(kFolder).empty()) << ::testing::PrintToString(files.FilesUnder(kFolder));
      EXPECT_EQ(files.Exists(kTarget), olderCopy);
      EXPECT_EQ(files.Content(kTarget), olderCopy ? "old b" : "");
      copy.End();
      EXPECT_EQ(files.FilesUnder(kDest), olderCopy ? std::vector<std::string>{kTarget} : std::vector<std::string>{});
      EXPECT_TRUE(files.DirsUnder(kDest).empty());
    }
  }
}

// Where the folder cannot be made, an older copy is replaced through the
// temporary name beside it and a new file is copied straight to its name;
// nothing is said, and the failures are the same.
TEST_F(FailSafeCopyTest, WithoutTheFolderCopiesTakeTheFormsBesideTheTarget) {
  struct Case {
    const char* name;
    std::string dest;
    std::function<void(FakeFileSystem&, const std::string&)> setUp;
  };
  // A destination whose path leaves no room for the file inside the folder.
  const std::string deep = "D:\\" + std::string(32740, 'd') + "\\";
  const std::vector<Case> cases = {
      {"folders refused", kDest,
       [](FakeFileSystem& f, const std::string&) { f.FailOn(Op::kMakeDirectory, kFolder, kPermissionDenied); }},
      {"name held by a file that cannot be removed", kDest,
       [](FakeFileSystem& f, const std::string&) {
         f.AddFile(kBeside, "someone's");
         f.FailOn(Op::kDelete, kBeside, kPermissionDenied);
       }},
      {"path at the length limit", deep, [](FakeFileSystem&, const std::string&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.AddDir(c.dest);
    files.AddFile(kSource, "new bytes of b");
    files.AddFile("C:\\Data\\a.txt", "new a");
    files.AddFile(c.dest + "a.txt", "old a");
    c.setUp(files, c.dest);
    FailSafeCopy copy(files, c.dest);
    copy.Begin();
    EXPECT_EQ(copy.Folder(), "");

    copy.Copy(kSource, c.dest + "b.txt");
    copy.Copy("C:\\Data\\a.txt", c.dest + "a.txt");
    copy.End();

    EXPECT_EQ(files.Content(c.dest + "b.txt"), "new bytes of b");
    EXPECT_EQ(files.Content(c.dest + "a.txt"), "new a");
    const auto count = [&](const std::string& call) { return std::count(files.calls.begin(), files.calls.end(), call); };
    EXPECT_EQ(count("CopyIfAbsent " + std::string(kSource) + " " + c.dest + "b.txt"), 1);
    EXPECT_EQ(count("Replace " + c.dest + "~Vuvuver.tmp " + c.dest + "a.txt"), 1);
    EXPECT_TRUE(files.DirsUnder(c.dest).empty());
  }

  // A new file that fails while written: the part under its name goes.
  fs.FailOn(Op::kMakeDirectory, kFolder, kPathFileAccess);
  fs.FailCopyPartWay(kSource, kDiskFull);
  FailSafeCopy copy(fs, kDest);
  copy.Begin();
  EXPECT_EQ(Thrown([&] { copy.Copy(kSource, kTarget); }), kDiskFull);
  EXPECT_FALSE(fs.Exists(kTarget));
}

// A killed run leaves the folder, perhaps with a part in it, or a temporary
// file of the form without the folder: the next run clears and reuses it,
// read-only and hidden files included.
TEST_F(FailSafeCopyTest, WhatAKilledRunLeftIsClearedAndTheFolderReused) {
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> left;
  };
  const std::vector<Case> cases = {
      {"folder with read-only and hidden files and an empty folder",
       [](FakeFileSystem& f) {
         f.AddDir(kFolder, kDirectory | kHidden);
         f.AddFile(kInFolder, "a part", kReadOnly | kArchive);
         f.AddFile(std::string(kFolder) + "\\other.bin", "x", kHidden | kSystem | kReadOnly);
         f.AddDir(std::string(kFolder) + "\\sub");
       }},
      {"read-only temporary file beside the copies",
       [](FakeFileSystem& f) { f.AddFile(kBeside, "a part", kReadOnly | kArchive); }},
      {"the second folder, after a file of the first name",
       [](FakeFileSystem& f) {
         f.AddDir(kOtherFolder, kDirectory | kHidden);
         f.AddFile(std::string(kOtherFolder) + "\\copy.tmp", "a part", kReadOnly | kArchive);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.AddDir(kDest);
    files.AddFile(kSource, "new bytes of b");
    c.left(files);
    FailSafeCopy copy(files, kDest);

    copy.Begin();
    EXPECT_EQ(copy.Folder(), kFolder);
    EXPECT_TRUE(files.IsDir(kFolder));
    EXPECT_TRUE(files.FilesUnder(kDest).empty()) << ::testing::PrintToString(files.FilesUnder(kDest));
    copy.Copy(kSource, kTarget);
    copy.End();

    EXPECT_EQ(files.FilesUnder(kDest), std::vector<std::string>{kTarget});
    EXPECT_EQ(files.Content(kTarget), "new bytes of b");
    EXPECT_TRUE(files.DirsUnder(kDest).empty()) << ::testing::PrintToString(files.DirsUnder(kDest));
  }
}

// A file named as the folder lands under its own name; the copies after it
// go through a folder of the other name, and neither folder stays.
TEST_F(FailSafeCopyTest, SourceNamedAsTheFolderLandsWholeAndTheOthersTakeTheOtherFolder) {
  fs.AddFile("C:\\Odd\\~VUVUVER.TMP", "a user's file");
  fs.AddFile("C:\\Data\\a.txt", "new a");
  fs.AddFile("D:\\Safe\\a.txt", "old a");
  const std::string odd = "D:\\Safe\\~VUVUVER.TMP";
  FailSafeCopy copy(fs, kDest);
  copy.Begin();

  copy.Copy(kSource, kTarget);
  copy.Copy("C:\\Odd\\~VUVUVER.TMP", odd);
  EXPECT_EQ(copy.Folder(), kOtherFolder);
  copy.Copy("C:\\Data\\a.txt", "D:\\Safe\\a.txt");
  // Once more, over the copy just made: it stays where it is until replaced.
  copy.Copy("C:\\Odd\\~VUVUVER.TMP", odd);
  copy.End();

  EXPECT_FALSE(fs.IsDir(odd));
  EXPECT_EQ(fs.Content(odd), "a user's file");
  EXPECT_EQ(fs.Content("D:\\Safe\\a.txt"), "new a");
  EXPECT_EQ(fs.Content(kTarget), "new bytes of b");
  EXPECT_EQ(fs.FilesUnder(kDest).size(), 3u);
  EXPECT_TRUE(fs.DirsUnder(kDest).empty()) << ::testing::PrintToString(fs.DirsUnder(kDest));
}

}  // namespace
}  // namespace pelvar
