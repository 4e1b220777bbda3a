// A copy run whose process is killed at a random moment (the task manager,
// a power cut) never leaves a part of a file under its final name: each copy
// in the destination is the old one or the new one, whole, or missing when
// there was no old one. The next run clears what the killed one left.
#include <gtest/gtest.h>

#include <random>

#include "engine/base/numbered_error.h"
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
constexpr size_t kNewSize = 12u << 20;
constexpr size_t kOldSize = 11u << 20;

std::string FileName(int i) { return "big" + std::to_string(i) + ".bin"; }
char NewByte(int i) { return static_cast<char>('a' + i); }
char OldByte(int i) { return static_cast<char>('A' + i); }

// Runs the helper over `entries` into `dest`; kills it `killAfterMs` after
// its copying began (never, when negative). Returns how long the copying
// lasted until the process ended, in milliseconds.
double RunChild(const std::string& dest, const std::vector<std::string>& entries, double killAfterMs) {
  // Without its trailing backslash, which would escape the closing quote; the run adds it back.
  std::vector<std::string> args = {dest.substr(0, dest.size() - 1)};
  args.insert(args.end(), entries.begin(), entries.end());
  DWORD code = 1;
  const double lasted = testing::RunChild(testing::ChildPath("copy_run_child.exe"), args, killAfterMs, &code);
  if (killAfterMs < 0) {
    EXPECT_EQ(code, 0u) << "the run asked or warned";
  }
  return lasted;
}

class CopyRunKillWin32Test : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    testing::MakeDir(root / "src");
    for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(WriteBytes(root / ("src\\" + FileName(i)), std::string(kNewSize, NewByte(i))));
  }

  // The destination as a run finds it: empty, or holding an old copy of every file.
  void Reset() {
    testing::RemoveTree(dest);
    testing::MakeDir(dest);
    if (!GetParam()) return;
    for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(WriteBytes(dest + FileName(i), std::string(kOldSize, OldByte(i))));
  }

  // Checks what a killed run left; true when it left a copy half made in
  // the folder, that is, when the kill came in the middle of a copy.
  bool CheckLeft() {
    bool partInFolder = false;
    // Written before the first copy: it names every copy the run made.
    std::string index;
    try {
      index = fs.ReadBytes(dest + "Index Vuvuver.txt");
    } catch (const NumberedError&) {
    }
    for (const std::string& name : fs.List(dest + "*.*", ListFilter::kEverything)) {
      if (name == "." || name == ".." || name == "Index Vuvuver.txt") continue;
      if (name == testing::kPrivateFolder) {
        // Or the index on its way, killed while it was written at the end.
        partInFolder = testing::PartInPrivateFolder(fs, dest, "index.tmp") || partInFolder;
        continue;
      }
      bool known = false;
      for (int i = 0; i < kFiles; ++i) {
        if (name != FileName(i)) continue;
        known = true;
        const bool whole = Holds(dest + name, kNewSize, NewByte(i)) ||
                           (GetParam() && Holds(dest + name, kOldSize, OldByte(i)));
        EXPECT_TRUE(whole) << name << " is a part";
        if (Holds(dest + name, kNewSize, NewByte(i))) {
          EXPECT_NE(index.find("\n" + name + "\t"), std::string::npos) << name << " is not in the index:\n" << index;
        }
      }
      EXPECT_TRUE(known) << "left in the destination: " << name;
    }
    if (GetParam()) {
      for (int i = 0; i < kFiles; ++i) {
        EXPECT_NE(GetFileAttributesW(WidePath(dest + FileName(i)).c_str()), INVALID_FILE_ATTRIBUTES)
            << FileName(i) << ": the old copy is gone";
      }
    }
    return partInFolder;
  }

  TempDir root;
  const std::string dest = root / "safe\\";
  FileSystemWin32 fs;
};

TEST_P(CopyRunKillWin32Test, KilledRunNeverLeavesAPartUnderAFinalName) {
  const std::vector<std::string> entries = {root / "src\\*.*"};
  Reset();
  const double copying = RunChild(dest, entries, -1);
  for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(Holds(dest + FileName(i), kNewSize, NewByte(i)));

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", copying lasts " + std::to_string(copying) + " ms");
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0, copying);
  int inACopy = 0;
  for (int kill = 0; kill < kKills || (inACopy == 0 && kill < kMostKills); ++kill) {
    Reset();
    const double at = moment(random);
    SCOPED_TRACE("killed " + std::to_string(at) + " ms into the copying");
    RunChild(dest, entries, at);
    if (CheckLeft()) ++inACopy;
  }
  // Otherwise the kills tested nothing.
  EXPECT_GT(inACopy, 0);

  // The next run puts every new copy in place and clears the folder.
  RunChild(dest, entries, -1);
  std::vector<std::string> names;
  for (const std::string& name : fs.List(dest + "*.*", ListFilter::kEverything))
    if (name != "." && name != "..") names.push_back(name);
  EXPECT_EQ(names.size(), static_cast<size_t>(kFiles) + 1) << ::testing::PrintToString(names);  // and the index
  for (int i = 0; i < kFiles; ++i) EXPECT_TRUE(Holds(dest + FileName(i), kNewSize, NewByte(i))) << FileName(i);
}

INSTANTIATE_TEST_SUITE_P(NewFilesAndOverwrites, CopyRunKillWin32Test, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OverOldCopies" : "NewFiles";
                         });

}  // namespace
}  // namespace pelvar
