/*
 * Keeps the start stamps and words the counts as the summary line.
 */
#include "engine/run/run_totals.h"

namespace pelvar {

void RunTotals::Start() {
  startStamp_ = clock_.Now();
  startDate_ = clock_.Now();
}

std::string RunTotals::Megabytes() const {
  return clock_.StandardNumber(static_cast<double>(total_) / 1024 / 1024);
}

// The end time is read at each call, so two calls can differ; the date is the start's, even past
// midnight.
std::string RunTotals::Summary() const {
  return "Copied " + std::to_string(count_) + " files, " + Megabytes() + " Mb, from " +
         clock_.ShortTime(startStamp_) + " to " + clock_.ShortTime(clock_.Now()) + " of " +
         clock_.ShortDate(startDate_) + ".";
}

}  // namespace pelvar
