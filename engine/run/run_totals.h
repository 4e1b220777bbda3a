#pragma once
// What one run counts (the files copied and their bytes, from when to when)
// and the summary line that ends it. 64-bit: a run of more than 32,767 files
// or 2 GiB has to finish with the right figures.
#include <cstdint>
#include <string>

#include "engine/base/platform.h"

namespace pelvar {

class RunTotals {
 public:
  explicit RunTotals(Clock& clock) : clock_(clock) {}

  // The run's start, for the summary's times and date.
  void Start();
  const DateTime& StartStamp() const { return startStamp_; }
  void AddFile() { ++count_; }
  void AddBytes(std::int64_t bytes) { total_ += bytes; }
  std::int64_t Files() const { return count_; }

  // The bytes so far in the regional two-decimal form.
  std::string Megabytes() const;
  // "Copied N files, M Mb, from <start> to <now> of <date>."
  std::string Summary() const;

 private:
  Clock& clock_;
  DateTime startStamp_;
  DateTime startDate_;
  std::int64_t total_ = 0;
  std::int64_t count_ = 0;
};

}  // namespace pelvar
