#pragma once
// A list whose Checked column a check filled is written back whole: into the
// backup folder's private folder, then moved over the list in one step, so
// a check cut off at any moment leaves the old list or the new one. Only
// lists with a line checked are written.
#include <optional>
#include <string>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/check/backup_lists.h"

namespace pelvar {

// Writes `list` back; returns the failure, having removed what it made.
std::optional<NumberedError> WriteListBack(FileSystem& fs, const std::string& backupDir, const NamedList& list,
                                           const std::function<void()>& pulse = nullptr);

// Writes back every list of `lists` holding a line of `checked` (items that
// were checked); the first failure, after trying them all.
std::optional<NumberedError> WriteCheckedBack(FileSystem& fs, const BackupLists& lists,
                                              const std::vector<CheckItem>& checked,
                                              const std::function<void()>& pulse = nullptr);

}  // namespace pelvar
