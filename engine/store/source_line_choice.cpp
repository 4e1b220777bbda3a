#include "engine/store/source_line_choice.h"

#include <algorithm>

namespace pelvar {

std::uint32_t FoldedHash(std::string_view folded) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : folded) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

namespace {

// True when a line copied at `copiedA` named `foldedNameA` holds the source
// rather than one copied at `copiedB` named `foldedNameB`.
bool HoldsSourceBefore(std::uint64_t copiedA, std::string_view foldedNameA, std::uint64_t copiedB,
                       std::string_view foldedNameB) {
  if (copiedA != copiedB) return copiedA > copiedB;
  return foldedNameA < foldedNameB;
}

}  // namespace

std::vector<std::pair<std::uint32_t, std::uint32_t>> LinesHoldingSources(const BackupIndex& index,
                                                                         const FoldText& fold,
                                                                         const std::function<void()>& pulse) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sources;
  sources.reserve(index.lines.size());
  for (size_t i = 0; i < index.lines.size(); ++i) {
    if (pulse && i % 256 == 0) pulse();
    sources.emplace_back(FoldedHash(fold(index.KeptSource(index.lines[i]))), static_cast<std::uint32_t>(i));
  }
  std::sort(sources.begin(), sources.end());
  // Lines of one hash are almost always one line; a few are compared as text.
  std::vector<bool> beaten(sources.size(), false);
  for (size_t i = 0; i < sources.size();) {
    if (pulse && i % 256 == 0) pulse();
    size_t end = i + 1;
    while (end < sources.size() && sources[end].first == sources[i].first) ++end;
    // A line alone with its hash holds its source: its folded text is not needed again.
    for (size_t a = i; end - i > 1 && a < end; ++a) {
      if (beaten[a]) continue;
      const IndexLine& la = index.lines[sources[a].second];
      const std::string source = fold(index.KeptSource(la));
      for (size_t b = a + 1; b < end; ++b) {
        const IndexLine& lb = index.lines[sources[b].second];
        if (beaten[b] || fold(index.KeptSource(lb)) != source) continue;
        const std::string nameA = fold(std::string(index.Text(la.name)));
        const std::string nameB = fold(std::string(index.Text(lb.name)));
        if (HoldsSourceBefore(la.copied, nameA, lb.copied, nameB)) {
          beaten[b] = true;
        } else {
          beaten[a] = true;
          break;
        }
      }
    }
    i = end;
  }
  size_t kept = 0;
  for (size_t i = 0; i < sources.size(); ++i)
    if (!beaten[i]) sources[kept++] = sources[i];
  sources.resize(kept);
  return sources;
}

}  // namespace pelvar
