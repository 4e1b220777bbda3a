/*
 * Gathers label texts and progress changes and passes them on together; pulses are rate limited,
 * while Flush and End bypass the limit.
 */
#include "engine/run/progress_pacer.h"

namespace pelvar {

void ProgressPacer::SetProgressLabel(int label, const std::string& text) { held_[label] = text; }

void ProgressPacer::AtPulse(std::uint64_t nowMs) {
  if (held_.empty() && !progress_.Changed()) return;
  // The first pulse shows at once; after a showing at 1000, 1049 waits and 1050 shows.
  if (!lastShownMs_ || nowMs - *lastShownMs_ >= kEveryMs) Show(nowMs);
}

void ProgressPacer::Flush() {
  if (held_.empty() && !progress_.Changed()) return;
  Show(clock_.Milliseconds());
}

void ProgressPacer::End() {
  Flush();
  window_.EndRunProgress();
}

void ProgressPacer::Show(std::uint64_t nowMs) {
  // Set before the window calls, so a throw there still holds back the next pulse.
  lastShownMs_ = nowMs;
  // Taken out first: the window may throw, and what it refused is not held again.
  std::map<int, std::string> labels;
  labels.swap(held_);
  const RunProgressShown shown = progress_.Shown(nowMs);
  progress_.Seen();
  if (!lastProgress_ || *lastProgress_ != shown) {
    lastProgress_ = shown;
    window_.ShowRunProgress(shown);
  }
  for (const auto& [label, text] : labels) window_.SetProgressLabel(label, text);
}

}  // namespace pelvar
