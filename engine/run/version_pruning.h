#pragma once
// The versions folder kept within bounds: whole run folders deleted, oldest
// first, when they are older than the days the job keeps versions, and when
// the destination's volume would have too little room left (under a tenth
// of its size, or under what the run is about to write). Only the run
// folders of the versions folder are touched: never a current copy, the
// index, or the folder of the run that prunes. A job that keeps versions 0
// days deletes none.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/platform.h"

namespace pelvar {

struct PruneRule {
  int keepDays = 30;
  bool byAge = true;               // false: by room alone (before the copies)
  std::uint64_t aboutToWrite = 0;  // bytes the run is about to write
};

// `destinationDir` ends in a backslash; `runStart` is the pruning run's
// start (its own folder is kept, and the age counts from it). `pulse` is
// called between every two deletions and while a big folder is listed.
// Returns how many run folders were deleted whole. Never throws.
size_t PruneVersions(FileSystem& fs, const std::string& destinationDir, const DateTime& runStart,
                     const PruneRule& rule, const std::function<void()>& pulse);

// The room rule: too little free when under a tenth of the volume or under
// what is about to be written.
bool RoomIsShort(const VolumeSpace& space, std::uint64_t aboutToWrite);

}  // namespace pelvar
