#pragma once
// A copy the program makes itself, its bytes hashed as they are written, so
// that the hash says what the copy holds without a second read. A source
// that was written while it was read (its length or last-write time moved)
// is read again from its start; one that is still changing after that fails
// as a source that cannot be read, so a copy that may be torn never passes
// for a good one.
#include <optional>
#include <string>

#include "engine/base/platform.h"
#include "engine/store/copy_hash.h"

namespace pelvar {

// How often a source found changing is read again before its copy fails.
inline constexpr int kReadsAgainWhenChanging = 3;

// The description of that failure (number 75, the source's).
inline constexpr const char* kChangedWhileReadText = "The file changed while it was read";

// Copies `from` to `to` and gives the hash of the bytes written; nothing
// when `overwrite` is false and `to` exists (nothing is copied then).
// Throws as FileSystem::CopyInBlocks does; after a source that kept
// changing, what was written to `to` is removed first.
std::optional<CopyHash> HashedCopy(FileSystem& fs, const std::string& from, const std::string& to, bool overwrite);

}  // namespace pelvar
