#pragma once
// The list a run folder of "Versions Vuvuver" keeps of the copies in it, an
// "Index Vuvuver.txt" of its own in the index's form: for each copy kept
// there, the index's line of that copy at the moment it was replaced, hash
// and all. A restore of a version takes its hash from there; a copy the list
// does not name has none known.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/store/copy_hash.h"

namespace pelvar {

// The list's temporary file, inside the destination's private folder.
inline constexpr const char* kVersionListTempName = "version list.tmp";

class VersionList {
 public:
  // A copy kept in the run folder: its index line as the index file holds
  // it, without its line end (taken before the new copy updated it).
  void Add(std::string lineText);
  bool empty() const { return lines_.empty(); }

  // Writes the list of `runFolder` (a full path, without its last
  // backslash): the lines of the list the folder holds already (a run
  // earlier in the same minute kept copies there), then the lines added, a
  // name listed already not twice (the folder keeps the earlier copy). Made
  // whole as a temporary file in `privateFolder` and moved into place in one
  // step. Returns the failure, having removed the temporary file: the
  // folder's list stays as it was. A list there that cannot be read is
  // never written over. Writes nothing when no line was added.
  std::optional<NumberedError> Write(FileSystem& fs, const std::string& runFolder, const std::string& privateFolder,
                                     const std::function<void()>& pulse = nullptr) const;

 private:
  std::vector<std::string> lines_;
};

// The hashes the list of `runFolder` gives, by folded backup name; empty
// when the folder has no list or it cannot be read. A name on two lines
// takes the first.
std::unordered_map<std::string, CopyHash> ReadVersionList(FileSystem& fs, const std::string& runFolder,
                                                          const std::function<void()>& pulse = nullptr);

}  // namespace pelvar
