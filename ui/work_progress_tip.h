#pragma once
// The tray tip's line while a restore or a check works beside the window
// ("Restoring: 45 %"), changed only when its whole percent does: the tip is
// the shell's, and a file of many thousand is no reason to call it each time.
#include <cstdint>
#include <string>

namespace pelvar {

class WorkProgressTip {
 public:
  // `doing`: "Restoring", "Checking".
  explicit WorkProgressTip(std::string doing) : doing_(std::move(doing)) {}

  // The line for `done` of `total`; empty when it is the one given last.
  std::string Next(std::uint64_t done, std::uint64_t total) {
    const int percent = total == 0 ? 0 : static_cast<int>(done * 100 / total);
    if (percent == last_) return std::string();
    last_ = percent;
    return doing_ + ": " + std::to_string(percent) + " %";
  }
  // Starts again: the next line is given whatever it says.
  void Reset() { last_ = -1; }

 private:
  std::string doing_;
  int last_ = -1;
};

}  // namespace pelvar
