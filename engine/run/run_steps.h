#pragma once
// A run's actions with their failures settled by the error policy: one
// action, a list of them, or one repeated while the user asks to try again.
#include <functional>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/run/copy_error_policy.h"

namespace pelvar {

// How the run goes on after an action.
enum class Flow { kNext, kRetry, kStop };

using Action = std::function<void()>;

class RunSteps {
 public:
  explicit RunSteps(CopyErrorPolicy& policy) : policy_(policy) {}

  // One action; a failure goes to the policy.
  Flow Attempt(const Action& action);
  // An action of the finish: repeated while the user asks to try again.
  Flow Settle(const Action& action);
  // A step list: Continue goes on with the next action, RetryFile starts the
  // list again, StopRun ends it.
  Flow Steps(const std::vector<Action>& actions);

 private:
  CopyErrorPolicy& policy_;
};

// A read of the source: its missing folder or drive is a missing file, never
// a destination problem.
template <typename Read>
void ReadSource(Read&& read) {
  try {
    read();
  } catch (const NumberedError& e) {
    if (e.Number() != kFileNotFound && SaysNotThere(e.Number())) throw NumberedError(kFileNotFound);
    throw;
  }
}

}  // namespace pelvar
