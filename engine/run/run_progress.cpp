/*
 * Turns counts of rows and bytes into what the window shows. Begin sets the totals, Passed adds to
 * them row by row, and Shown works everything out afresh from those counts and the time given.
 * Shown leaves the change flag alone; Seen clears it.
 */
#include "engine/run/run_progress.h"

#include <cctype>
#include <cmath>

namespace pelvar {

std::string GroupedWhole(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right: 1234567 becomes 1234,567 and then 1,234,567. The index is signed
  // so that fewer than three digits give a negative start and no comma.
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

std::string MegabytesOneDecimal(std::uint64_t bytes) {
  // Tenths of a megabyte, rounded: 1,048,575 bytes are "1.0".
  const std::uint64_t tenths = static_cast<std::uint64_t>(std::llround(static_cast<double>(bytes) * 10.0 / 1048576.0));
  // 1,572,864 bytes are 15 tenths, shown as "1.5".
  return GroupedWhole(tenths / 10) + "." + std::to_string(tenths % 10);
}

void RunProgress::Begin(std::uint64_t nowMs, std::uint64_t files, std::uint64_t bytes) {
  beganMs_ = nowMs;
  work_ = WorkDone{0, bytes, 0, files};
  changed_ = true;
}

void RunProgress::Passed(std::int64_t length) {
  ++work_.filesDone;
  // A length of zero or less counts as a file without bytes, so the unsigned sum cannot wrap.
  if (length > 0) work_.bytesDone += static_cast<std::uint64_t>(length);
  changed_ = true;
}

RunProgressShown RunProgress::Shown(std::uint64_t nowMs) const {
  RunProgressShown shown;
  if (!beganMs_) {
    shown.tipLine = "Backing up: 0 %";
    return shown;
  }
  const double fraction = work_.Fraction();
  shown.bar = static_cast<int>(fraction * RunProgressShown::kProgressScale);
  shown.line = GroupedWhole(work_.filesDone) + " of " + GroupedWhole(work_.filesTotal) + " files, " +
               MegabytesOneDecimal(work_.bytesDone) + " of " + MegabytesOneDecimal(work_.bytesTotal) + " Mb";
  // A clock reading before the start counts as no time passed, not as a huge unsigned difference.
  const std::uint64_t elapsed = nowMs > *beganMs_ ? nowMs - *beganMs_ : 0;
  shown.timeLeft = TimeLeftText(elapsed, work_);
  // Cut, not rounded: 999 of 1,000 bytes are 99 %, so 100 % waits for the full total.
  shown.tipLine = "Backing up: " + std::to_string(static_cast<int>(fraction * 100)) + " %";
  if (!shown.timeLeft.empty()) {
    std::string said = shown.timeLeft;
    said[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(said[0])));
    shown.tipLine += ", " + said;
  }
  return shown;
}

}  // namespace pelvar
