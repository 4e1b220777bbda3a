#pragma once
// What the destination holds, from one listing of it at the start of the
// copies: where a name may be there the run looks at it, and where it is
// surely not, it looks at nothing. On some file systems a look for a name
// that is not there reads the whole folder, so a first run into a folder of
// many thousand files would pay one such read per file for nothing.
//
// A few bytes an entry: the hash of each folded name, sorted. Two names may
// share a hash, so "may hold" is only ever followed by a real look.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar {

class DestinationListing {
 public:
  // Every entry of `destinationDir` (ending in a backslash), hidden ones
  // too, listed once and patiently. A listing that fails holds every name:
  // each is looked at, as without a listing.
  static DestinationListing Read(FileSystem& fs, const std::string& destinationDir,
                                 const std::function<void()>& pulse);
  // A listing that holds every name (nothing known).
  DestinationListing() = default;

  // False only when no entry of that (folded) name was there.
  bool MayHold(const std::string& folded) const;

 private:
  bool known_ = false;
  std::vector<std::uint32_t> hashes_;  // sorted
};

}  // namespace pelvar
