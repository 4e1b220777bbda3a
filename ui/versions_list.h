#pragma once
// The rows of a line's versions list in the restore window: each kept
// version, oldest first, then the current copy; the row picked is the
// version restored (the last row: the current copy).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/restore/as_of_choice.h"

namespace pelvar {

// `copied` is the line's "Last copied" (0: never); `currentLength` the
// current copy's length, -1 when the backup folder holds none.
std::vector<std::string> VersionRows(const KeptVersions& versions, std::size_t line, std::uint64_t copied,
                                     std::int64_t currentLength);

// "1 234 567 bytes": a length as the list shows it.
std::string LengthText(std::int64_t length);

}  // namespace pelvar
