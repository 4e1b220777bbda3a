/*
 * Hashes and sorts the lines once when built; Find then does a binary search and folds candidates
 * again, so whatever the callback refers to must outlive the lookup.
 */
#include "engine/restore/folded_lookup.h"

#include <algorithm>

#include "engine/store/source_line_choice.h"

namespace pelvar {

FoldedLookup::FoldedLookup(const std::vector<std::uint32_t>& lines, FoldedName foldedName,
                           const std::function<void()>& pulse)
    : foldedName_(std::move(foldedName)) {
  byHash_.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (pulse && i % 1024 == 0) pulse();
    byHash_.emplace_back(FoldedHash(foldedName_(lines[i])), lines[i]);
  }
  std::sort(byHash_.begin(), byHash_.end());
}

std::uint32_t FoldedLookup::Find(std::string_view folded) const {
  const std::uint32_t hash = FoldedHash(folded);
  auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::make_pair(hash, std::uint32_t{0}));
  // Another name may share the hash: the line's own is compared.
  for (; it != byHash_.end() && it->first == hash; ++it)
    if (foldedName_(it->second) == folded) return it->second;
  return kNone;
}

}  // namespace pelvar
