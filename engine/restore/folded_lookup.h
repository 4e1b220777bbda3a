#pragma once
// Lines looked up by a folded name in a few bytes a line: the hash of each
// line's folded name, sorted. The name itself is not held: a line found by
// its hash has its name folded again to be sure of it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelvar {

class FoldedLookup {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  // The folded name of a line, asked for while building and at each find.
  using FoldedName = std::function<std::string(std::uint32_t line)>;

  // `lines` are the lines to find; each is asked for its folded name once.
  FoldedLookup(const std::vector<std::uint32_t>& lines, FoldedName foldedName,
               const std::function<void()>& pulse = nullptr);
  // The line of that folded name, or kNone.
  std::uint32_t Find(std::string_view folded) const;

 private:
  FoldedName foldedName_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> byHash_;  // hash, line
};

}  // namespace pelvar
