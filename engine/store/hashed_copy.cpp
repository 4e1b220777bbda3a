#include "engine/store/hashed_copy.h"

#include "engine/base/numbered_error.h"

namespace pelvar {

std::optional<CopyHash> HashedCopy(FileSystem& fs, const std::string& from, const std::string& to, bool overwrite) {
  CopyHasher hasher;
  const auto written = [&hasher](const char* bytes, std::size_t size) { hasher.Add(bytes, size); };
  for (int read = 0;; ++read) {
    hasher.Reset();
    FileSystem::SourceStamps stamps;
    // After the first read the part written is this copy's own: written over.
    if (!fs.CopyInBlocks(from, to, overwrite || read > 0, written, &stamps)) return std::nullopt;
    if (stamps.opened == stamps.read) return hasher.Hash();
    if (read == kReadsAgainWhenChanging) break;
  }
  try {
    fs.Delete(to);
  } catch (const NumberedError&) {
    try {
      fs.SetAttributes(to, 0);  // the copy of a read-only source
      fs.Delete(to);
    } catch (const NumberedError&) {
    }
  }
  throw NumberedError(kPathFileAccess, kChangedWhileReadText).MarkOnSource();
}

}  // namespace pelvar
