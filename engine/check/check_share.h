#pragma once
// The share of a backup checked after each scheduled run: copies and
// versions never checked first, then those checked longest ago, until a
// thirtieth of the backup's bytes or 1 GiB is read, whichever is more. With
// a daily run every copy is read back at least once a month, and a small
// backup whole each time.
#include <cstdint>
#include <vector>

#include "engine/check/backup_lists.h"

namespace pelvar {

inline constexpr std::uint64_t kLeastShareBytes = 1ull << 30;

// The bytes one share reads: a thirtieth of `backupBytes`, or 1 GiB when that is more.
std::uint64_t ShareBudget(std::uint64_t backupBytes);

// Every line of `lists`, never checked first, then by the minute of its last
// check, oldest first; lines of one minute in the order the lists hold them.
std::vector<CheckItem> ShareOrder(const BackupLists& lists);

}  // namespace pelvar
