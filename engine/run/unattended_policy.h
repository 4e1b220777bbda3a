#pragma once
// How a run that nobody watches (a scheduled one) answers the error policy:
// by a fixed rule for each kind of trouble, never with a box. A file that
// cannot be read is tried again a few times and then passed over; a
// destination that is not there is waited for a little and then given up,
// so that the run can be tried again later; one that is full or protected
// stops the run at once. Warnings are in the log already and go nowhere
// else. The waits let the window answer, and a Quit during one ends the run.
#include "engine/base/platform.h"
#include "engine/run/error_answers.h"
#include "engine/run/event_pulse.h"

namespace pelvar {

struct UnattendedRule {
  int tries;             // attempts in all, the first one included
  int waitMs;            // between two attempts
  ErrorDecision giveUp;  // after the last one
};

UnattendedRule RuleFor(Trouble trouble);

// The window while an unattended run waits: a confirmed Quit then only asks
// for the end, which comes once the run has finished.
class WaitingWindow {
 public:
  virtual ~WaitingWindow() = default;
  virtual void SetWaiting(bool waiting) = 0;
  virtual bool EndAsked() const = 0;
};

class UnattendedPolicy : public ErrorAnswers {
 public:
  // `window` may be null (nothing can ask for the end).
  UnattendedPolicy(Clock& clock, EventPulse& pulse, WaitingWindow* window)
      : clock_(clock), pulse_(pulse), window_(window) {}

  void NewFile() override { failures_ = 0; }
  void Warn(const std::string&) override {}
  ErrorDecision Ask(const ErrorQuestion& question) override;

  // How often the window is let answer during a wait.
  static constexpr int kStepMs = 100;

 private:
  // False when the end was asked for meanwhile.
  bool Wait(int ms);

  Clock& clock_;
  EventPulse& pulse_;
  WaitingWindow* window_;
  int failures_ = 0;  // of the file now named
};

}  // namespace pelvar
