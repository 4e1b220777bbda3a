#include "platform/win32/file_system_win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/base/numbered_error.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The number a call fails with, or 0 when it does not fail.
template <typename F>
int FailureOf(F&& call) {
  try {
    call();
  } catch (const NumberedError& e) {
    return e.Number();
  }
  return 0;
}

class FileSystemWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteBytes(dir / "plain.txt", "plain"));
    ASSERT_TRUE(WriteBytes(dir / "readonly.txt", "ro"));
    ASSERT_TRUE(WriteBytes(dir / "hidden.txt", "h"));
    ASSERT_TRUE(WriteBytes(dir / "system.txt", "s"));
    ASSERT_TRUE(WriteBytes(dir / "other.dat", "d"));
    testing::MakeDir(dir / "sub");
    testing::MakeDir(dir / "hiddensub");
    ASSERT_TRUE(SetFileAttributesA((dir / "readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesA((dir / "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesA((dir / "system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesA((dir / "hiddensub").c_str(), FILE_ATTRIBUTE_HIDDEN));
  }

  TempDir dir;
  FileSystemWin32 fs;
};

TEST_F(FileSystemWin32Test, PlainFileFilterLeavesOutDirectoriesHiddenAndSystemFiles) {
  EXPECT_EQ(Sorted(fs.List(dir / "*.*", ListFilter::kPlainFiles)),
            (std::vector<std::string>{"other.dat", "plain.txt", "readonly.txt"}));
  EXPECT_EQ(Sorted(fs.List(dir / "*.txt", ListFilter::kPlainFiles)),
            (std::vector<std::string>{"plain.txt", "readonly.txt"}));
}

TEST_F(FileSystemWin32Test, DirectoryFilterAddsDirectoriesButNotHiddenOnes) {
  EXPECT_EQ(Sorted(fs.List(dir / "*.*", ListFilter::kFilesAndDirectories)),
            (std::vector<std::string>{".", "..", "other.dat", "plain.txt", "readonly.txt", "sub"}));
}

TEST_F(FileSystemWin32Test, EverythingFilterKeepsHiddenAndSystemEntries) {
  EXPECT_EQ(Sorted(fs.List(dir / "*.*", ListFilter::kEverything)),
            (std::vector<std::string>{".", "..", "hidden.txt", "hiddensub", "other.dat", "plain.txt", "readonly.txt",
                                      "sub", "system.txt"}));
}

// The directory calls, with the numbers a run tells apart: a name taken, a
// missing parent, a directory that is not empty or not a directory.
TEST_F(FileSystemWin32Test, DirectoriesAreMadeAndRemovedOnlyWhenEmpty) {
  fs.MakeDirectory(dir / "made");
  EXPECT_EQ(GetFileAttributesA((dir / "made").c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  fs.SetAttributes(dir / "made", kHidden);
  EXPECT_EQ(fs.GetAttributes(dir / "made") & (kHidden | kDirectory), kHidden | kDirectory);
  const std::vector<std::string> shown = fs.List(dir / "*.*", ListFilter::kFilesAndDirectories);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "made"), 0);  // hidden
  EXPECT_EQ(FailureOf([&] { fs.MakeDirectory(dir / "made"); }), kPathFileAccess);
  EXPECT_EQ(FailureOf([&] { fs.MakeDirectory(dir / "plain.txt"); }), kPathFileAccess);
  EXPECT_EQ(FailureOf([&] { fs.MakeDirectory(dir / "gone\\made"); }), kPathNotFound);

  ASSERT_TRUE(WriteBytes(dir / "made\\in.txt", "x"));
  EXPECT_NE(FailureOf([&] { fs.RemoveEmptyDirectory(dir / "made"); }), 0);
  EXPECT_EQ(ReadBytes(dir / "made\\in.txt"), "x");
  EXPECT_NE(FailureOf([&] { fs.RemoveEmptyDirectory(dir / "plain.txt"); }), 0);
  EXPECT_EQ(ReadBytes(dir / "plain.txt"), "plain");
  fs.Delete(dir / "made\\in.txt");
  fs.RemoveEmptyDirectory(dir / "made");
  EXPECT_EQ(GetFileAttributesA((dir / "made").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(FailureOf([&] { fs.RemoveEmptyDirectory(dir / "made"); }), kFileNotFound);
}

TEST_F(FileSystemWin32Test, ExactPathListsTheFileOnlyWhenItIsPlain) {
  // How the settings file's existence is tested: a hidden one counts as missing.
  EXPECT_EQ(fs.List(dir / "plain.txt", ListFilter::kPlainFiles), std::vector<std::string>{"plain.txt"});
  EXPECT_TRUE(fs.List(dir / "hidden.txt", ListFilter::kPlainFiles).empty());
  EXPECT_TRUE(fs.List(dir / "sub", ListFilter::kPlainFiles).empty());
}

TEST_F(FileSystemWin32Test, MissingFilesOrDirectoriesListNothing) {
  EXPECT_TRUE(fs.List(dir / "nothing*.xyz", ListFilter::kPlainFiles).empty());
  EXPECT_TRUE(fs.List(dir / "gone\\*.*", ListFilter::kPlainFiles).empty());
  EXPECT_TRUE(fs.List(dir / "gone\\deeper\\*.*", ListFilter::kFilesAndDirectories).empty());
  EXPECT_TRUE(fs.List(dir / "sub\\*.*", ListFilter::kPlainFiles).empty());
}

TEST_F(FileSystemWin32Test, CopyOverwritesTheDestination) {
  ASSERT_TRUE(WriteBytes(dir / "sub\\plain.txt", "an older and longer content"));
  fs.Copy(dir / "plain.txt", dir / "sub\\plain.txt");
  EXPECT_EQ(ReadBytes(dir / "sub\\plain.txt"), "plain");
  // A read-only source copies too.
  fs.Copy(dir / "readonly.txt", dir / "sub\\plain.txt");
  EXPECT_EQ(ReadBytes(dir / "sub\\plain.txt"), "ro");
}

TEST_F(FileSystemWin32Test, FailuresCarryTheProgramsNumbers) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int number;
  };
  const Case cases[] = {
      {"copy of a missing source", [&] { fs.Copy(dir / "missing.txt", dir / "sub\\x.txt"); }, 53},
      {"copy into a missing directory", [&] { fs.Copy(dir / "plain.txt", dir / "gone\\x.txt"); }, 76},
      {"copy from a missing directory", [&] { fs.Copy(dir / "gone\\x.txt", dir / "x.txt"); }, 76},
      {"attributes of a missing file", [&] { fs.GetAttributes(dir / "missing.txt"); }, 53},
      {"attributes in a missing directory", [&] { fs.GetAttributes(dir / "gone\\x.txt"); }, 76},
      {"attributes set on a missing file", [&] { fs.SetAttributes(dir / "missing.txt", 0); }, 53},
      {"length of a missing file", [&] { fs.FileLength(dir / "missing.txt"); }, 53},
      {"rename onto an existing file", [&] { fs.Rename(dir / "plain.txt", dir / "other.dat"); }, 75},
      {"rename of a missing file", [&] { fs.Rename(dir / "missing.txt", dir / "new.txt"); }, 53},
      {"delete of a missing file", [&] { fs.Delete(dir / "missing.txt"); }, 53},
      {"delete of a read-only file", [&] { fs.Delete(dir / "readonly.txt"); }, 75},
      {"text file in a missing directory", [&] { fs.CreateText(dir / "gone\\log.txt"); }, 76},
      {"text file where a directory stands", [&] { fs.CreateText(dir / "sub"); }, 75},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureOf(c.call), c.number) << c.what;
  EXPECT_EQ(ReadBytes(dir / "other.dat"), "d");
  EXPECT_EQ(ReadBytes(dir / "readonly.txt"), "ro");
}

TEST_F(FileSystemWin32Test, AttributesReadAndWrite) {
  EXPECT_EQ(fs.GetAttributes(dir / "plain.txt") & (kReadOnly | kHidden | kSystem | kDirectory), 0);
  EXPECT_EQ(fs.GetAttributes(dir / "readonly.txt") & kReadOnly, kReadOnly);
  EXPECT_EQ(fs.GetAttributes(dir / "hidden.txt") & kHidden, kHidden);
  EXPECT_EQ(fs.GetAttributes(dir / "system.txt") & kSystem, kSystem);
  EXPECT_EQ(fs.GetAttributes(dir / "sub") & kDirectory, kDirectory);

  fs.SetAttributes(dir / "plain.txt", kHidden | kSystem);
  EXPECT_EQ(fs.GetAttributes(dir / "plain.txt") & (kHidden | kSystem), kHidden | kSystem);
  // 0 clears every flag the file system keeps.
  fs.SetAttributes(dir / "plain.txt", 0);
  EXPECT_EQ(fs.GetAttributes(dir / "plain.txt") & (kReadOnly | kHidden | kSystem), 0);
  fs.SetAttributes(dir / "readonly.txt", kArchive);
  EXPECT_EQ(fs.GetAttributes(dir / "readonly.txt") & kReadOnly, 0);
}

TEST_F(FileSystemWin32Test, AttributeValuesOutOfRangeFailWith5AndChangeNothing) {
  for (int value : {-1, -31, 0x10000}) {
    EXPECT_EQ(FailureOf([&] { fs.SetAttributes(dir / "hidden.txt", value); }), 5) << value;
    EXPECT_EQ(fs.GetAttributes(dir / "hidden.txt") & kHidden, kHidden) << value;
  }
}

TEST_F(FileSystemWin32Test, RenameReplaceAndDelete) {
  fs.Rename(dir / "plain.txt", dir / "renamed.txt");
  EXPECT_EQ(ReadBytes(dir / "renamed.txt"), "plain");
  EXPECT_EQ(GetFileAttributesA((dir / "plain.txt").c_str()), INVALID_FILE_ATTRIBUTES);

  fs.Replace(dir / "renamed.txt", dir / "other.dat");
  EXPECT_EQ(ReadBytes(dir / "other.dat"), "plain");
  EXPECT_EQ(GetFileAttributesA((dir / "renamed.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  // Replace onto a name that does not exist yet simply moves.
  fs.Replace(dir / "other.dat", dir / "moved.dat");
  EXPECT_EQ(ReadBytes(dir / "moved.dat"), "plain");

  fs.Delete(dir / "moved.dat");
  EXPECT_EQ(GetFileAttributesA((dir / "moved.dat").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileSystemWin32Test, LengthIsReadAs64Bits) {
  EXPECT_EQ(fs.FileLength(dir / "plain.txt"), 5);
  ASSERT_TRUE(WriteBytes(dir / "empty.txt", ""));
  EXPECT_EQ(fs.FileLength(dir / "empty.txt"), 0);

  // Extending a file without writing makes it sparse here: 5 GiB cost no disk space.
  const std::int64_t big = (std::int64_t{5} << 30) + 123;
  HANDLE h = CreateFileA((dir / "big.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LARGE_INTEGER at;
  at.QuadPart = big;
  bool sized = SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
  CloseHandle(h);
  if (!sized) GTEST_SKIP() << "no room for a 5 GiB sparse file here";
  EXPECT_EQ(fs.FileLength(dir / "big.bin"), big);
}

TEST_F(FileSystemWin32Test, TextFileHoldsExactlyTheBytesWritten) {
  const std::string bytes = std::string("Initializing backup\r\n\r\n") + "caf\xE9 \xFF\x80 LF\n" +
                            std::string("nul\0mid", 7) + "no end";
  {
    auto file = fs.CreateText(dir / "log.txt");
    file->Write("Initializing backup\r\n");
    file->Write("\r\n");
    file->Write("");
    file->Write(bytes.substr(23));
    file->Close();
    // Written after closing: the file number is no longer valid.
    EXPECT_EQ(FailureOf([&] { file->Write("late"); }), 52);
    file->Close();  // a second close is harmless
  }
  EXPECT_EQ(ReadBytes(dir / "log.txt"), bytes);

  // Opening again truncates; the destructor alone closes the file.
  {
    auto file = fs.CreateText(dir / "log.txt");
    file->Write("short\r\n");
  }
  EXPECT_EQ(ReadBytes(dir / "log.txt"), "short\r\n");
  // Nothing holds the file any more.
  fs.Delete(dir / "log.txt");
}

TEST_F(FileSystemWin32Test, ReadBytesGivesTheWholeFileOrTheNumber) {
  // Bigger than one read, with every byte value in it.
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
  ASSERT_TRUE(WriteBytes(dir / "index.txt", bytes));
  EXPECT_EQ(fs.ReadBytes(dir / "index.txt"), bytes);
  EXPECT_EQ(fs.ReadBytes(dir / "readonly.txt"), "ro");
  ASSERT_TRUE(WriteBytes(dir / "empty.txt", ""));
  EXPECT_EQ(fs.ReadBytes(dir / "empty.txt"), "");
  EXPECT_EQ(FailureOf([&] { fs.ReadBytes(dir / "missing.txt"); }), kFileNotFound);
  EXPECT_EQ(FailureOf([&] { fs.ReadBytes(dir / "nowhere\\x.txt"); }), kPathNotFound);
  EXPECT_NE(FailureOf([&] { fs.ReadBytes(dir / "sub"); }), 0) << "a folder is no file";
}

// The listing runs beside the window: the pulse is called while it takes
// long, the names and the failures are those of the plain listing.
TEST_F(FileSystemWin32Test, ListPatientlyGivesThePlainListing) {
  int pulses = 0;
  const std::function<void()> pulse = [&] { ++pulses; };
  const std::vector<std::string> plain{"other.dat", "plain.txt", "readonly.txt"};
  EXPECT_EQ(Sorted(fs.ListPatiently(dir / "*.*", ListFilter::kPlainFiles, pulse).ToVector()), plain);
  EXPECT_TRUE(fs.ListPatiently(dir / "nowhere\\*.*", ListFilter::kPlainFiles, pulse).empty());
  EXPECT_EQ(Sorted(fs.ListPatiently(dir / "*.*", ListFilter::kPlainFiles, nullptr).ToVector()), plain);
  // The listing thread is kept from one listing to the next, and a listing
  // asked for while it works (from inside a pulse) is still a whole one.
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(Sorted(fs.ListPatiently(dir / "*.*", ListFilter::kPlainFiles, pulse).ToVector()), plain) << i;
  // A failure of the listing reaches the caller as the plain listing's does.
  const std::string bad = dir / "a|b\\*.*";
  const int plainFailure = FailureOf([&] { fs.List(bad, ListFilter::kPlainFiles); });
  ASSERT_NE(plainFailure, 0);
  EXPECT_EQ(FailureOf([&] { fs.ListPatiently(bad, ListFilter::kPlainFiles, pulse); }), plainFailure);
  // A folder of many files takes longer than one pulse.
  testing::MakeDir(dir / "many");
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(WriteBytes(dir / ("many\\f" + std::to_string(i) + ".txt"), ""));
  pulses = 0;
  std::vector<std::string> nested;
  const std::function<void()> listingPulse = [&] {
    if (pulses++ == 0) nested = fs.ListPatiently(dir / "*.*", ListFilter::kPlainFiles, pulse).ToVector();
  };
  EXPECT_EQ(fs.ListPatiently(dir / "many\\*.*", ListFilter::kPlainFiles, listingPulse).size(), 3000u);
  RecordProperty("pulses over 3000 files", pulses);
  if (pulses > 0) {
    EXPECT_EQ(Sorted(nested), plain);
  }
}

// Slow calls run on a thread of their own while the window's thread pulses;
// what they throw reaches the caller as it would have.
TEST_F(FileSystemWin32Test, PatientlyRunsTheWorkBesideThePulses) {
  int pulses = 0;
  DWORD worker = 0;
  fs.Patiently(
      [&] {
        worker = GetCurrentThreadId();
        Sleep(150);
      },
      [&] { ++pulses; });
  EXPECT_NE(worker, GetCurrentThreadId()) << "the work ran beside the window's thread";
  EXPECT_GE(pulses, 2) << "the window answered while it ran";
  const std::string missing = dir / "nowhere.txt";
  const int plainFailure = FailureOf([&] { fs.Delete(missing); });
  ASSERT_NE(plainFailure, 0);
  EXPECT_EQ(FailureOf([&] { fs.Patiently([&] { fs.Delete(missing); }, [] {}); }), plainFailure);
  // Without a pulse there is nobody to answer: the work runs here.
  DWORD here = 0;
  fs.Patiently([&] { here = GetCurrentThreadId(); }, nullptr);
  EXPECT_EQ(here, GetCurrentThreadId());
}

TEST(FileSystemWin32FullDisk, CopyOntoAFullDiskFailsWith61) {
  const char* drive = std::getenv("PELVAR_FULL_DRIVE");
  if (!drive || !*drive) GTEST_SKIP() << "PELVAR_FULL_DRIVE names no small drive to fill";
  TempDir dir;
  ASSERT_TRUE(WriteBytes(dir / "big.bin", std::string(1 << 20, 'x')));  // more than the drive holds
  const std::string target = std::string(drive) + "\\pelvar_full.bin";
  FileSystemWin32 fs;
  EXPECT_EQ(FailureOf([&] { fs.Copy(dir / "big.bin", target); }), 61);
  DeleteFileA(target.c_str());  // the copy may leave a partial file behind
  // And the text file too, once the disk is full.
  int failure = FailureOf([&] {
    auto file = fs.CreateText(target);
    std::string chunk(64 * 1024, 'y');
    for (int i = 0; i < 64; ++i) file->Write(chunk);
    file->Close();
  });
  EXPECT_EQ(failure, 61);
  DeleteFileA(target.c_str());
}

// A copy says whose failure it is: a source that cannot be opened or read,
// or a destination that cannot be written.
TEST_F(FileSystemWin32Test, ACopyTellsASourceItCannotReadFromADestinationItCannotWrite) {
  struct Case {
    const char* what;
    std::function<HANDLE()> hold;  // what is held for the copy; closed after it
    std::string from, to;
    int number;
    bool onSource;
  };
  const std::string plain = dir / "plain.txt";
  auto open = [&](DWORD share) {
    return [plain, share] {
      return CreateFileA(plain.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
    };
  };
  const Case cases[] = {
      {"the source opened without sharing (32)", open(0), plain, dir / "copy.txt", kPermissionDenied, true},
      {"the source not there", nullptr, dir / "none.txt", dir / "copy.txt", kFileNotFound, true},
      {"the destination's folder not there", nullptr, plain, dir / "none\\copy.txt", kPathNotFound, false},
  };
  for (const Case& c : cases) {
    for (bool ifAbsent : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (ifAbsent ? ", if absent" : ""));
      DeleteFileA((dir / "copy.txt").c_str());
      HANDLE held = c.hold ? c.hold() : INVALID_HANDLE_VALUE;
      if (c.hold) {
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
      }
      int number = 0;
      bool onSource = false;
      try {
        ifAbsent ? (void)fs.CopyIfAbsent(c.from, c.to) : fs.Copy(c.from, c.to);
      } catch (const NumberedError& e) {
        number = e.Number();
        onSource = e.OnSource();
      }
      if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
      EXPECT_EQ(number, c.number);
      EXPECT_EQ(onSource, c.onSource);
    }
  }
}

}  // namespace
}  // namespace pelvar

namespace pelvar {
namespace {

// What tells a replaced copy from the same one: a copy keeps its source's
// stamp, a write of the same length does not; a folder is no copy.
TEST_F(FileSystemWin32Test, StampsTellACopyFromAFileWrittenAgainAndFreeSpaceIsTheVolumes) {
  fs.Copy(dir / "plain.txt", dir / "copy.txt");
  const FileStamp source = fs.Stamp(dir / "plain.txt");
  EXPECT_EQ(source.length, 5);
  EXPECT_EQ(fs.Stamp(dir / "copy.txt"), source);
  Sleep(20);
  ASSERT_TRUE(WriteBytes(dir / "plain.txt", "PLAIN"));
  EXPECT_NE(fs.Stamp(dir / "plain.txt"), source);
  EXPECT_EQ(fs.Stamp(dir / "plain.txt").length, 5);
  EXPECT_EQ(FailureOf([&] { fs.Stamp(dir / "sub"); }), kPathFileAccess);
  EXPECT_EQ(FailureOf([&] { fs.Stamp(dir / "none.txt"); }), kFileNotFound);

  const VolumeSpace space = fs.FreeSpace(dir / "");
  EXPECT_GT(space.total, 0u);
  EXPECT_LE(space.free, space.total);
  EXPECT_EQ(fs.FreeSpace(dir / "sub").total, space.total);  // the same volume, with or without the backslash
  EXPECT_NE(FailureOf([&] { fs.FreeSpace("Q:\\nowhere"); }), 0);
}

// A second name stands for the same file, its attributes shared, until a
// replace puts another file under one of the names; a name taken refuses one.
TEST_F(FileSystemWin32Test, ASecondNameSharesTheFileTillAReplaceGivesTheNameAnother) {
  ASSERT_TRUE(fs.HardLink(dir / "plain.txt", dir / "sub\\kept.txt"));
  EXPECT_EQ(fs.ReadBytes(dir / "sub\\kept.txt"), "plain");
  EXPECT_EQ(fs.Stamp(dir / "sub\\kept.txt"), fs.Stamp(dir / "plain.txt"));
  fs.SetAttributes(dir / "plain.txt", kReadOnly);
  EXPECT_EQ(fs.GetAttributes(dir / "sub\\kept.txt") & kReadOnly, kReadOnly);
  EXPECT_EQ(fs.Stamp(dir / "sub\\kept.txt").attributes & kReadOnly, kReadOnly);
  fs.SetAttributes(dir / "plain.txt", 0);

  ASSERT_TRUE(WriteBytes(dir / "new.txt", "a new copy"));
  fs.Replace(dir / "new.txt", dir / "plain.txt");
  EXPECT_EQ(fs.ReadBytes(dir / "plain.txt"), "a new copy");
  EXPECT_EQ(fs.ReadBytes(dir / "sub\\kept.txt"), "plain");
  fs.SetAttributes(dir / "plain.txt", kReadOnly);
  EXPECT_EQ(fs.GetAttributes(dir / "sub\\kept.txt") & kReadOnly, 0);
  fs.SetAttributes(dir / "plain.txt", 0);

  EXPECT_EQ(FailureOf([&] { fs.HardLink(dir / "plain.txt", dir / "sub\\kept.txt"); }), kPathFileAccess);
  EXPECT_EQ(FailureOf([&] { fs.HardLink(dir / "none.txt", dir / "sub\\other.txt"); }), kFileNotFound);
  EXPECT_NE(FailureOf([&] { fs.HardLink(dir / "plain.txt", dir / "missing\\kept.txt"); }), 0);
}

}  // namespace
}  // namespace pelvar
