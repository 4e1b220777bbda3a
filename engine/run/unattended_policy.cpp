#include "engine/run/unattended_policy.h"

#include <algorithm>

namespace pelvar {

UnattendedRule RuleFor(Trouble trouble) {
  switch (trouble) {
    // Another program may let go of the file soon; the others still get copied.
    case Trouble::kSourceUnreadable: return {3, 5000, ErrorDecision::Continue};
    // A drive still waking or a network drive connecting; later the whole run is tried again.
    case Trouble::kDestinationAway: return {3, 10000, ErrorDecision::StopRun};
    // Every later file would fail the same way.
    case Trouble::kDestinationRefuses:
    case Trouble::kOther: break;
  }
  return {1, 0, ErrorDecision::StopRun};
}

ErrorDecision UnattendedPolicy::Ask(const ErrorQuestion& question) {
  const UnattendedRule rule = RuleFor(question.trouble);
  if (++failures_ >= rule.tries) return rule.giveUp;
  return Wait(rule.waitMs) ? ErrorDecision::RetryFile : ErrorDecision::StopRun;
}

bool UnattendedPolicy::Wait(int ms) {
  if (window_) window_->SetWaiting(true);
  bool ended = false;
  const std::uint64_t start = clock_.Milliseconds();
  for (;;) {
    pulse_.Now();
    if (window_ && window_->EndAsked()) {
      ended = true;
      break;
    }
    const std::uint64_t waited = clock_.Milliseconds() - start;
    if (waited >= static_cast<std::uint64_t>(ms)) break;
    clock_.Pause(static_cast<int>(std::min<std::uint64_t>(kStepMs, ms - waited)));
  }
  if (window_) window_->SetWaiting(false);
  return !ended;
}

}  // namespace pelvar
