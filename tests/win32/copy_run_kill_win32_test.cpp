// A copy run whose process is killed at a random moment (the task manager,
// a power cut) never leaves a part of a file under its final name: each copy
// in the destination is the old one or the new one, whole, or missing when
// there was no old one, or (between the two moves that keep an old copy
// where the volume keeps no second names) kept whole in the versions folder
// while the new one waits whole in the run's folder. The next run clears
// what the killed one left.
#include <gtest/gtest.h>

#include <random>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/store/copy_hash.h"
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
const char* const kVersions = "Versions Vuvuver";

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

// The parameter: new files (0), or over old copies kept by second names (1)
// or, as on a volume without them, by moves (2).
class CopyRunKillWin32Test : public ::testing::TestWithParam<int> {
 protected:
  bool Old() const { return GetParam() != 0; }
  void SetUp() override {
    // Read by the child: its file system then keeps no second names.
    SetEnvironmentVariableA("PELVAR_CHILD_NO_LINKS", GetParam() == 2 ? "1" : nullptr);
    testing::MakeDir(root / "src");
    for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(WriteBytes(root / ("src\\" + FileName(i)), std::string(kNewSize, NewByte(i))));
  }

  void TearDown() override { SetEnvironmentVariableA("PELVAR_CHILD_NO_LINKS", nullptr); }

  // The destination as a run finds it: empty, or holding an old copy of every file.
  void Reset() {
    testing::RemoveTree(dest);
    testing::MakeDir(dest);
    if (!Old()) return;
    for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(WriteBytes(dest + FileName(i), std::string(kOldSize, OldByte(i))));
  }

  // Checks what a killed run left; true when it left a copy half made in
  // the folder, that is, when the kill came in the middle of a copy.
  // The whole old copies of file `i` in the versions folder's run folders.
  int OldVersionsOf(int i) {
    int found = 0;
    for (const std::string& run : fs.List(dest + kVersions + "\\*", ListFilter::kEverything)) {
      if (run == "." || run == "..") continue;
      const std::string path = dest + kVersions + "\\" + run + "\\" + FileName(i);
      if (GetFileAttributesW(WidePath(path).c_str()) == INVALID_FILE_ATTRIBUTES) continue;
      EXPECT_TRUE(Holds(path, kOldSize, OldByte(i))) << path << " is not the old copy, whole";
      ++found;
    }
    return found;
  }

  // Every run folder's own list names only copies the folder holds, each
  // with the hash of the old bytes; gives how many it names.
  int ListedVersions() {
    int listed = 0;
    for (const std::string& run : fs.List(dest + kVersions + "\\*", ListFilter::kEverything)) {
      if (run == "." || run == "..") continue;
      const std::string folder = dest + kVersions + "\\" + run + "\\";
      std::string list;
      try {
        list = fs.ReadBytes(folder + "Index Vuvuver.txt");
      } catch (const NumberedError&) {
        continue;  // killed before the end: the versions are there, their hashes not known
      }
      for (int i = 0; i < kFiles; ++i) {
        const size_t at = list.find("\n" + FileName(i) + "\t");
        if (at == std::string::npos) continue;
        ++listed;
        EXPECT_TRUE(Holds(folder + FileName(i), kOldSize, OldByte(i))) << folder << " lists " << FileName(i);
        // The old copies were laid there by hand, their lines without a
        // hash; one with a hash must be the old bytes'.
        const std::string line = list.substr(at + 1, list.find('\r', at) - at - 1);
        const std::string hash = HashText(HashOfBytes(std::string(kOldSize, OldByte(i))));
        EXPECT_TRUE(line.find("\t\t\t") != std::string::npos || line.find("\t" + hash + "\t") != std::string::npos)
            << line;
      }
    }
    return listed;
  }

  bool CheckLeft() {
    bool partInFolder = false;
    if (Old()) ListedVersions();
    // Written before the first copy: it names every copy the run made.
    std::string index;
    try {
      index = fs.ReadBytes(dest + "Index Vuvuver.txt");
    } catch (const NumberedError&) {
    }
    for (const std::string& name : fs.List(dest + "*.*", ListFilter::kEverything)) {
      if (name == "." || name == ".." || name == "Index Vuvuver.txt") continue;
      if (name == kVersions && Old()) continue;  // looked at per file below
      if (name == testing::kPrivateFolder) {
        for (const std::string& inside : fs.List(dest + testing::kPrivateFolder + "\\*.*", ListFilter::kEverything)) {
          if (inside == "." || inside == "..") continue;
          // Or the index, or a run folder's list of its kept copies, on its
          // way: killed while it was written at the end.
          if (inside == "index.tmp" || inside == "version list.tmp") continue;
          // The new copy of a file whose old one is being kept, whole or a part.
          bool waiting = false;
          for (int i = 0; i < kFiles; ++i) waiting = waiting || inside == "~" + FileName(i);
          EXPECT_TRUE(inside == "copy.tmp" || (Old() && waiting)) << inside;
          partInFolder = true;
        }
        continue;
      }
      bool known = false;
      for (int i = 0; i < kFiles; ++i) {
        if (name != FileName(i)) continue;
        known = true;
        const bool whole = Holds(dest + name, kNewSize, NewByte(i)) ||
                           (Old() && Holds(dest + name, kOldSize, OldByte(i)));
        EXPECT_TRUE(whole) << name << " is a part";
        if (Holds(dest + name, kNewSize, NewByte(i))) {
          EXPECT_NE(index.find("\n" + name + "\t"), std::string::npos) << name << " is not in the index:\n" << index;
        }
      }
      EXPECT_TRUE(known) << "left in the destination: " << name;
    }
    if (Old()) {
      for (int i = 0; i < kFiles; ++i) {
        EXPECT_LE(OldVersionsOf(i), 1);
        if (GetFileAttributesW(WidePath(dest + FileName(i)).c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        // Between the two moves: the old copy kept, the new one waiting whole.
        EXPECT_EQ(OldVersionsOf(i), 1) << FileName(i) << ": the old copy is gone";
        EXPECT_TRUE(Holds(dest + testing::kPrivateFolder + "\\~" + FileName(i), kNewSize, NewByte(i)))
            << FileName(i) << ": the new copy is not waiting whole";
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
  if (Old()) {
    EXPECT_EQ(ListedVersions(), kFiles) << "a whole run lists every copy it kept";
  }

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
  // And the index; over old copies, the versions folder keeping each once.
  EXPECT_EQ(names.size(), static_cast<size_t>(kFiles) + (Old() ? 2 : 1)) << ::testing::PrintToString(names);
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_TRUE(Holds(dest + FileName(i), kNewSize, NewByte(i))) << FileName(i);
    if (Old()) {
      // Twice only after a kill between the second name and the replace.
      EXPECT_GE(OldVersionsOf(i), 1) << FileName(i);
      EXPECT_LE(OldVersionsOf(i), GetParam() == 1 ? 2 : 1) << FileName(i);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(NewFilesAndOverwrites, CopyRunKillWin32Test, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 0   ? "NewFiles"
                                              : info.param == 1 ? "OverOldCopies"
                                                                : "OverOldCopiesWithoutSecondNames");
                         });

}  // namespace
}  // namespace pelvar
