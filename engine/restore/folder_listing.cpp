/*
 * Lists one folder into memory, folds the names in place and sorts pairs of hash and position, so
 * that Find needs only a binary search and a name comparison per candidate.
 */
#include "engine/restore/folder_listing.h"

#include <algorithm>

#include "engine/base/numbered_error.h"
#include "engine/store/source_line_choice.h"

namespace pelvar {

FolderListing FolderListing::Read(FileSystem& fs, const std::string& folder, const Fold& fold,
                                  const std::function<void()>& pulse) {
  FolderListing listing;
  try {
    fs.Patiently([&] { listing.entries_ = fs.ListDetails(folder + "*", ListFilter::kEverything); }, pulse);
  } catch (const NumberedError&) {
    // Left empty, as for a folder that is not there; exceptions of other types still reach the
    // caller.
    listing.entries_.clear();
  }
  listing.byHash_.reserve(listing.entries_.size());
  for (size_t i = 0; i < listing.entries_.size(); ++i) {
    if (pulse && i % 1024 == 0) pulse();
    FileDetails& entry = listing.entries_[i];
    entry.name = fold(entry.name);
    listing.byHash_.emplace_back(FoldedHash(entry.name), static_cast<std::uint32_t>(i));
  }
  std::sort(listing.byHash_.begin(), listing.byHash_.end());
  return listing;
}

// The pointer leads into entries_, so it must not be used after the listing is gone.
const FileDetails* FolderListing::Find(std::string_view folded) const {
  const std::uint32_t hash = FoldedHash(folded);
  auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::make_pair(hash, std::uint32_t{0}));
  for (; it != byHash_.end() && it->first == hash; ++it)
    if (entries_[it->second].name == folded) return &entries_[it->second];
  return nullptr;
}

}  // namespace pelvar
