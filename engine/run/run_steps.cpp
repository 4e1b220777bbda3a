/*
 * Runs actions and turns their numbered errors into a Flow by the policy's decision; other
 * exceptions pass through.
 */
#include "engine/run/run_steps.h"

namespace pelvar {

Flow RunSteps::Attempt(const Action& action) {
  try {
    action();
    return Flow::kNext;
  } catch (const NumberedError& e) {
    switch (policy_.Decide(e)) {
      // The caller cannot tell a failure passed over from a success.
      case ErrorDecision::Continue: return Flow::kNext;
      case ErrorDecision::RetryFile: return Flow::kRetry;
      case ErrorDecision::StopRun: return Flow::kStop;
    }
  }
  return Flow::kStop;
}

Flow RunSteps::Settle(const Action& action) {
  Flow flow;
  while ((flow = Attempt(action)) == Flow::kRetry) {
  }
  return flow;
}

Flow RunSteps::Steps(const std::vector<Action>& actions) {
  for (size_t i = 0; i < actions.size();) {
    switch (Attempt(actions[i])) {
      case Flow::kNext: ++i; break;
      // Back to the first action, so the earlier ones must bear being run again.
      case Flow::kRetry: i = 0; break;
      case Flow::kStop: return Flow::kStop;
    }
  }
  return Flow::kNext;
}

}  // namespace pelvar
