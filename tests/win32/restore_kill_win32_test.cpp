// A restore whose process is killed at a random moment never leaves a part
// of a file under its final name: each file at its place is the one that
// was there or the copy, whole, or missing when none was there. The next
// restore puts the rest back and clears what the killed one left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/base/platform.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/utf16_win32.h"
#include "tests/win32/child_run_win32.h"
#include "tests/win32/kill_checks_win32.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using testing::Holds;
using testing::kKills;
using testing::kMostKills;
using testing::TempDir;
using testing::WriteBytes;

constexpr int kFiles = 4;
constexpr size_t kCopySize = 12u << 20;
constexpr size_t kOldSize = 11u << 20;
constexpr FileTime kDay = 864000000000ull;

std::string FileName(int i) { return "big" + std::to_string(i) + ".bin"; }
char CopyByte(int i) { return static_cast<char>('a' + i); }
char OldByte(int i) { return static_cast<char>('A' + i); }

// The parameter: the places hold an older file each, which the restore replaces.
class RestoreKillWin32Test : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    testing::MakeDir(backup);
    std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
    for (int i = 0; i < kFiles; ++i) {
      ASSERT_TRUE(WriteBytes(backup + FileName(i), std::string(kCopySize, CopyByte(i))));
      index += FileName(i) + "\t" + src + FileName(i) + "\t2026-12-16 09:00\r\n";
    }
    ASSERT_TRUE(WriteBytes(backup + "Index Vuvuver.txt", index));
  }

  void Reset() {
    testing::RemoveTree(src.substr(0, src.size() - 1));
    if (!GetParam()) return;
    testing::MakeDir(src.substr(0, src.size() - 1));
    const FileTime older = fs.ListDetails(backup + FileName(0), ListFilter::kEverything).at(0).lastWrite - kDay;
    for (int i = 0; i < kFiles; ++i) {
      ASSERT_TRUE(WriteBytes(src + FileName(i), std::string(kOldSize, OldByte(i))));
      fs.SetLastWriteTime(src + FileName(i), older);
    }
  }

  double Restore(double killAfterMs) {
    DWORD code = 1;
    std::vector<std::string> args = {backup.substr(0, backup.size() - 1)};
    if (GetParam()) args.push_back("replace");
    const double lasted = testing::RunChild(testing::ChildPath("restore_child.exe"), args, killAfterMs, &code);
    if (killAfterMs < 0) {
      EXPECT_EQ(code, 0u) << "a file failed";
    }
    return lasted;
  }

  // True when the kill came in the middle of a file (a part in the private folder).
  bool CheckLeft() {
    bool partInFolder = false;
    for (const std::string& name : fs.List(src + "*.*", ListFilter::kEverything)) {
      if (name == "." || name == "..") continue;
      if (name == testing::kPrivateFolder) {
        partInFolder = testing::PartInPrivateFolder(fs, src) || partInFolder;
        continue;
      }
      bool known = false;
      for (int i = 0; i < kFiles; ++i) {
        if (name != FileName(i)) continue;
        known = true;
        EXPECT_TRUE(Holds(src + name, kCopySize, CopyByte(i)) || (GetParam() && Holds(src + name, kOldSize, OldByte(i))))
            << name << " is a part";
      }
      EXPECT_TRUE(known) << "left at the places: " << name;
    }
    return partInFolder;
  }

  TempDir root;
  const std::string backup = root / "backup\\";
  const std::string src = root / "src\\";
  FileSystemWin32 fs;
};

TEST_P(RestoreKillWin32Test, AKilledRestoreNeverLeavesAPartUnderAFinalName) {
  Reset();
  const double restoring = Restore(-1);
  for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(Holds(src + FileName(i), kCopySize, CopyByte(i))) << FileName(i);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", restoring lasts " + std::to_string(restoring) + " ms");
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0, restoring);
  int inAFile = 0;
  for (int kill = 0; kill < kKills || (inAFile == 0 && kill < kMostKills); ++kill) {
    Reset();
    const double at = moment(random);
    SCOPED_TRACE("killed " + std::to_string(at) + " ms into the restore");
    Restore(at);
    if (CheckLeft()) ++inAFile;
  }
  EXPECT_GT(inAFile, 0);  // otherwise the kills tested nothing

  Restore(-1);
  std::vector<std::string> names;
  for (const std::string& name : fs.List(src + "*.*", ListFilter::kEverything))
    if (name != "." && name != "..") names.push_back(name);
  EXPECT_EQ(names.size(), static_cast<size_t>(kFiles)) << ::testing::PrintToString(names);
  for (int i = 0; i < kFiles; ++i) EXPECT_TRUE(Holds(src + FileName(i), kCopySize, CopyByte(i))) << FileName(i);
}

INSTANTIATE_TEST_SUITE_P(NewFilesAndOlderOnes, RestoreKillWin32Test, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OverOlderFiles" : "NewFiles";
                         });

// Into a folder of more than 4,096 entries the files go in batches on
// another thread: a kill in the middle of a batch leaves no part under a
// final name either, and touches none of the folder's other files.
class RestoreKillBigFolderWin32Test : public ::testing::Test {
 protected:
  static constexpr int kOthers = 4200;
  static constexpr int kRestored = 240;
  static constexpr size_t kSize = 64u << 10;

  static std::string Name(int i) { return "restored" + std::to_string(i) + ".bin"; }
  static char Byte(int i) { return static_cast<char>('a' + i % 26); }

  void SetUp() override {
    testing::MakeDir(backup);
    testing::MakeDir(src.substr(0, src.size() - 1));
    std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
    for (int i = 0; i < kRestored; ++i) {
      ASSERT_TRUE(WriteBytes(backup + Name(i), std::string(kSize, Byte(i))));
      index += Name(i) + "\t" + src + Name(i) + "\t2026-12-16 09:00\r\n";
    }
    ASSERT_TRUE(WriteBytes(backup + "Index Vuvuver.txt", index));
    for (int i = 0; i < kOthers; ++i) ASSERT_TRUE(WriteBytes(src + "other" + std::to_string(i) + ".txt", "o"));
  }
  void Reset() {
    for (int i = 0; i < kRestored; ++i) DeleteFileW(WidePath(src + Name(i)).c_str());
  }
  double Restore(double killAfterMs) {
    DWORD code = 1;
    const double lasted = testing::RunChild(testing::ChildPath("restore_child.exe"),
                                            {backup.substr(0, backup.size() - 1)}, killAfterMs, &code);
    if (killAfterMs < 0) {
      EXPECT_EQ(code, 0u) << "a file failed";
    }
    return lasted;
  }
  // The restored files left whole; true when a part was in the private folder.
  bool CheckLeft(int* restored) {
    bool part = false;
    int others = 0;
    *restored = 0;
    for (const std::string& name : fs.List(src + "*.*", ListFilter::kEverything)) {
      if (name == "." || name == "..") continue;
      if (name == testing::kPrivateFolder) {
        part = testing::PartInPrivateFolder(fs, src) || part;
      } else if (name.rfind("other", 0) == 0) {
        ++others;
      } else {
        const int i = std::atoi(name.c_str() + 8);
        EXPECT_EQ(name, Name(i)) << "left at the places";
        EXPECT_TRUE(Holds(src + name, kSize, Byte(i))) << name << " is a part";
        ++*restored;
      }
    }
    EXPECT_EQ(others, kOthers);
    return part;
  }

  TempDir root;
  const std::string backup = root / "backup\\";
  const std::string src = root / "src\\";
  FileSystemWin32 fs;
};

TEST_F(RestoreKillBigFolderWin32Test, AKillInTheMiddleOfABatchLeavesNoPartUnderAFinalName) {
  const double restoring = Restore(-1);
  int restored = 0;
  CheckLeft(&restored);
  ASSERT_EQ(restored, kRestored);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", restoring lasts " + std::to_string(restoring) + " ms");
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0, restoring);
  int midway = 0;
  for (int kill = 0; kill < kKills || (midway == 0 && kill < kMostKills); ++kill) {
    Reset();
    const double at = moment(random);
    SCOPED_TRACE("killed " + std::to_string(at) + " ms into the restore");
    Restore(at);
    if (CheckLeft(&restored) || (restored > 0 && restored < kRestored)) ++midway;
  }
  EXPECT_GT(midway, 0);  // otherwise the kills tested nothing

  Restore(-1);
  EXPECT_FALSE(CheckLeft(&restored));
  EXPECT_EQ(restored, kRestored);
}

}  // namespace
}  // namespace pelvar
