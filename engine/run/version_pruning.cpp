#include "engine/run/version_pruning.h"

#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/store/fail_safe_copy.h"
#include "engine/store/version_folders.h"

namespace pelvar {

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;

// Every file of the folder, then the folder; false when something stays.
// The deletions go patiently: a folder of many thousand files takes a while,
// and the window answers meanwhile.
bool DeleteRunFolder(FileSystem& fs, const std::string& folder, const std::function<void()>& pulse) {
  NameList names;
  try {
    names = fs.ListPatiently(folder + "\\*.*", ListFilter::kEverything, pulse);
  } catch (const NumberedError&) {
    return false;
  }
  bool gone = false;
  fs.Patiently(
      [&] {
        names.ForEach([&](std::string_view name) {
          if (name == "." || name == "..") return;
          const std::string path = folder + "\\" + std::string(name);
          int attributes = 0;
          try {
            attributes = fs.GetAttributes(path);
          } catch (const NumberedError&) {
            return;
          }
          // A run keeps no folder in it: one found there goes only when empty.
          if (!(attributes & kDirectory)) return DiscardFile(fs, path);
          try {
            fs.RemoveEmptyDirectory(path);
          } catch (const NumberedError&) {
          }
        });
        try {
          fs.RemoveEmptyDirectory(folder);
          gone = true;
        } catch (const NumberedError&) {
        }
      },
      pulse);
  return gone;
}

}  // namespace

bool RoomIsShort(const VolumeSpace& space, std::uint64_t aboutToWrite) {
  return space.free < space.total / 10 || space.free < aboutToWrite;
}

size_t PruneVersions(FileSystem& fs, const std::string& destinationDir, const DateTime& runStart,
                     const PruneRule& rule, const std::function<void()>& pulse) {
  if (rule.keepDays <= 0) return 0;
  const std::vector<RunFolder> folders = ListRunFolders(fs, destinationDir, pulse);
  if (folders.empty()) return 0;
  const std::string versions = destinationDir + kVersionsFolderName + "\\";
  const std::string own = RunFolderName(runStart);
  const std::int64_t now = MinutesSinceEpoch(RunFolderMinute(own));
  const std::int64_t oldest = now - static_cast<std::int64_t>(rule.keepDays) * kMinutesPerDay;

  const auto shortOfRoom = [&] {
    try {
      return RoomIsShort(fs.FreeSpace(destinationDir), rule.aboutToWrite);
    } catch (const NumberedError&) {
      return false;  // a volume that tells nothing is pruned by age alone
    }
  };
  size_t deleted = 0;
  bool roomShort = shortOfRoom();
  for (const RunFolder& folder : folders) {
    if (folder.name == own) continue;
    const bool tooOld = rule.byAge && MinutesSinceEpoch(folder.minute) < oldest;
    if (!tooOld && !roomShort) break;  // oldest first: the rest are younger
    if (DeleteRunFolder(fs, versions + folder.name, pulse)) ++deleted;
    if (pulse) pulse();
    if (roomShort) roomShort = shortOfRoom();
  }
  return deleted;
}

}  // namespace pelvar
