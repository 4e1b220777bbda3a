#pragma once
// How a line of a backup's index stands now: its copy in the backup folder
// against its source, told by their lengths and last-write times.
#include <cstdint>

#include "engine/base/platform.h"

namespace pelvar {

enum class LineState : std::uint8_t {
  kUnknown,          // not looked at yet (see RestoreCatalog::Survey)
  kSame,             // the source's length and last-write time are the copy's
  kNewerAtSource,    // the source was written after the copy
  kOlderAtSource,    // the source is older than the copy
  kMissingAtSource,  // the source is not there (or its drive is not)
  kCopyMissing,      // the backup folder no longer holds the copy
  kNoCopyThen,       // restored as it was on a moment before its first copy (see AsOfChoice)
  kDamagedInBackup,  // a restore found the copy's bytes not those its hash was taken of
};

// Two last-write times compared as the file systems of backup drives keep
// them: FAT keeps a time to 2 seconds, so times less than 2 seconds apart
// count as one. Below 0: `a` is older; 0: the same; above 0: `a` is newer.
int CompareWriteTimes(FileTime a, FileTime b);

// `copy` and `source` are null when not there (a folder counts as not there).
// A source of the copy's time but another length has changed since: newer.
LineState StateOf(const FileDetails* copy, const FileDetails* source);

}  // namespace pelvar
