/*
 * Reads a folder once into sorted hashes of its folded names, then answers lookups by binary
 * search, so callers must pass names already folded as FoldCase folds them.
 */
#include "engine/run/destination_listing.h"

#include <algorithm>

#include "engine/base/numbered_error.h"
#include "engine/store/source_line_choice.h"

namespace pelvar {

DestinationListing DestinationListing::Read(FileSystem& fs, const std::string& destinationDir,
                                            const std::function<void()>& pulse) {
  DestinationListing listing;
  try {
    fs.Patiently(
        [&] {
          fs.ListEachDetails(destinationDir + "*.*", ListFilter::kEverything, [&](const FileDetails& entry) {
            if (entry.name == "." || entry.name == "..") return;
            listing.hashes_.push_back(FoldedHash(fs.FoldCase(entry.name)));
          });
        },
        pulse);
  } catch (const NumberedError&) {
    // A fresh object drops hashes gathered before the failure and leaves known_ false, so MayHold
    // answers true for every name.
    return DestinationListing();
  }
  // The binary search in MayHold relies on this order.
  std::sort(listing.hashes_.begin(), listing.hashes_.end());
  listing.known_ = true;
  return listing;
}

bool DestinationListing::MayHold(const std::string& folded) const {
  return !known_ || std::binary_search(hashes_.begin(), hashes_.end(), FoldedHash(folded));
}

}  // namespace pelvar
