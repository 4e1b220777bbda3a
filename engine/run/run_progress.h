#pragma once
// How far the copies of a run are: the rows passed of the table and their
// bytes by the listing's lengths (no look at a file of its own), and from
// them the bar, the line "1,234 of 40,000 files, 512.3 of 2,048.0 Mb", the
// time left and the tray tip's line.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/platform.h"
#include "engine/run/time_left.h"

namespace pelvar {

class RunProgress {
 public:
  // The copies begin at `nowMs`: `files` rows to pass, holding `bytes`.
  void Begin(std::uint64_t nowMs, std::uint64_t files, std::uint64_t bytes);
  // A row passed, copied or not: `length` is the listing's.
  void Passed(std::int64_t length);

  // What the window shows at `nowMs`; before the copies begin, a bar at 0
  // and no line.
  RunProgressShown Shown(std::uint64_t nowMs) const;
  // A change since the last Shown() was asked for.
  bool Changed() const { return changed_; }
  void Seen() { changed_ = false; }

 private:
  std::optional<std::uint64_t> beganMs_;
  WorkDone work_;
  bool changed_ = true;
};

// "1,234,567": the digits in threes.
std::string GroupedWhole(std::uint64_t value);
// `bytes` in megabytes with one decimal, grouped: "2,048.0".
std::string MegabytesOneDecimal(std::uint64_t bytes);

}  // namespace pelvar
