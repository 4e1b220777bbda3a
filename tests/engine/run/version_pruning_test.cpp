/*
 * Prunes the versions folder of a fake volume and compares the run folders left with the expected
 * ones. A folder's name gives its age, its one file gives its size, and the free room is the
 * volume less the files on it. PruneVersions starts from the oldest folder, deletes for age or for
 * want of room, returns how many went and calls back as it works. The second test keeps one file
 * from being deleted.
 */
#include "engine/run/version_pruning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

const std::string kDest = "D:\\Safe\\";
const std::string kVersions = "D:\\Safe\\Versions Vuvuver\\";
const DateTime kRunStart{2026, 12, 15, 14, 5, 0, 3};

struct Folder {
  const char* name;
  std::int64_t bytes;
};

// Which run folders a pruning leaves, by age and by room; the current copy,
// the index and a folder of another name are never touched.
TEST(VersionPruningTest, DeletesWholeRunFoldersOldestFirstByAgeAndByRoom) {
  struct Case {
    const char* what;
    std::vector<Folder> folders;
    PruneRule rule;
    std::uint64_t volume;  // bytes; the copy (500) and the index (10) are on it too
    std::vector<std::string> left;
  };
  const std::vector<Folder> young = {{"2026-12-01 10.00", 200}, {"2026-12-10 10.00", 150}, {"2026-12-14 10.00", 100}};
  // kRunStart less 30 days is 2026-11-15 14:05, so the two middle folders lie a minute past the
  // limit and exactly on it; the one on it stays.
  const std::vector<Folder> aged = {{"2026-10-01 10.00", 10}, {"2026-11-15 14.04", 10}, {"2026-11-15 14.05", 10},
                                    {"2026-12-14 10.00", 10}};
  // With 0 days even want of room deletes nothing: 600 less 550 used leaves 50, under the tenth of
  // 60. At 1100 bytes, 140 free is above the tenth of 110. With 300 to write, 390 free is enough
  // although only 90 would be left: the tenth is not added on top.
  const Case cases[] = {
      {"by age: older than 30 days to the minute", aged, PruneRule{30}, 1 << 30,
       {"2026-11-15 14.05", "2026-12-14 10.00"}},
      {"by age: a year keeps them all", aged, PruneRule{365}, 1 << 30,
       {"2026-10-01 10.00", "2026-11-15 14.04", "2026-11-15 14.05", "2026-12-14 10.00"}},
      {"by age: not before the copies", aged, PruneRule{30, false}, 1 << 30,
       {"2026-10-01 10.00", "2026-11-15 14.04", "2026-11-15 14.05", "2026-12-14 10.00"}},
      {"0 days: none deleted, old or short of room", aged, PruneRule{0}, 600, {"2026-10-01 10.00", "2026-11-15 14.04", "2026-11-15 14.05", "2026-12-14 10.00"}},
      // 1000 bytes: 510 + 450 used, 40 free, under a tenth: the oldest goes (240 free).
      {"room: a tenth of the volume", young, PruneRule{30}, 1000, {"2026-12-10 10.00", "2026-12-14 10.00"}},
      {"room: enough left", young, PruneRule{30}, 1100, {"2026-12-01 10.00", "2026-12-10 10.00", "2026-12-14 10.00"}},
      // 300 about to be written: 40, 240 free are short; 390 is not.
      {"room: what the run is about to write", young, PruneRule{30, false, 300}, 1000, {"2026-12-14 10.00"}},
      {"room: every folder if need be", young, PruneRule{30, false, 5000}, 1000, {}},
      {"room: the pruning run's own folder stays", {{"2026-12-15 14.05", 450}}, PruneRule{30}, 1000,
       {"2026-12-15 14.05"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::FakeFileSystem fs;
    fs.SetVolume("D:", c.volume);
    fs.AddSizedFile(kDest + "a.txt", 500);
    fs.AddFile(kDest + "Index Vuvuver.txt", "0123456789");
    fs.AddDir(kVersions + "notes");  // no run's folder: never pruned
    // Read-only too: that attribute must not keep an old folder from going.
    for (const Folder& f : c.folders) fs.AddSizedFile(kVersions + f.name + "\\a.txt", f.bytes, kReadOnly | kArchive);
    int pulses = 0;
    const size_t deleted = PruneVersions(fs, kDest, kRunStart, c.rule, [&] { ++pulses; });

    std::vector<std::string> left;
    for (const std::string& dir : fs.DirsUnder(kVersions))
      if (dir != kVersions + "notes") left.push_back(dir.substr(kVersions.size()));
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(deleted, c.folders.size() - c.left.size());
    EXPECT_EQ(fs.FilesUnder(kVersions).size(), c.left.size());  // a folder goes whole or not at all
    EXPECT_TRUE(fs.Exists(kDest + "a.txt"));
    EXPECT_TRUE(fs.Exists(kDest + "Index Vuvuver.txt"));
    EXPECT_TRUE(fs.IsDir(kVersions + "notes"));
    if (deleted > 0) {
      EXPECT_GE(pulses, static_cast<int>(deleted));
    }
  }
}

TEST(VersionPruningTest, AFolderThatCannotBeEmptiedStaysAndTheNextOneGoes) {
  fakes::FakeFileSystem fs;
  fs.SetVolume("D:", 1000);
  // Both folders are younger than 30 days, so only room counts: 950 of 1000 bytes are used and 50
  // free is under the tenth of 100. The oldest is tried first and stays; deleting the next one
  // leaves 350 free.
  fs.AddSizedFile(kVersions + "2026-12-01 10.00\\held.txt", 300);
  fs.AddSizedFile(kVersions + "2026-12-02 10.00\\a.txt", 300);
  fs.AddSizedFile(kDest + "a.txt", 350);
  fs.FailOn(fakes::Op::kDelete, kVersions + "2026-12-01 10.00\\held.txt", kPermissionDenied);
  // The folder that stayed is not in the count, and the callback may be null.
  EXPECT_EQ(PruneVersions(fs, kDest, kRunStart, PruneRule{30}, nullptr), 1u);
  EXPECT_TRUE(fs.Exists(kVersions + "2026-12-01 10.00\\held.txt"));
  EXPECT_FALSE(fs.Exists(kVersions + "2026-12-02 10.00"));
}

}  // namespace
}  // namespace pelvar
