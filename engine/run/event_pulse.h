#pragma once
// Lets the window answer now and then during the long steps of a run that
// have no file of their own to pause at (reading the index, building the
// table, naming the rows, writing the index): at most once per 25 ms,
// however often it is called. One pulse serves the whole run, so the time
// counts from the window's last chance, whichever step gave it.
#include <cstdint>
#include <functional>

#include "engine/base/platform.h"

namespace pelvar {

class EventPulse {
 public:
  // `atPulse` hears the time of each pulse, just before the window's events.
  EventPulse(Clock& clock, RunView& view, std::function<void(std::uint64_t nowMs)> atPulse = nullptr)
      : clock_(clock), view_(view), atPulse_(std::move(atPulse)), last_(clock.Milliseconds()) {}

  void operator()() {
    const std::uint64_t now = clock_.Milliseconds();
    if (now - last_ < kEveryMs) return;
    Pulse(now);
  }
  // The window's events now, whenever they last ran (between two files).
  void Now() { Pulse(clock_.Milliseconds()); }
  // For the steps that take a plain callback; valid while this object lives.
  std::function<void()> Callback() {
    return [this] { (*this)(); };
  }

  // Half the longest wait the window may see, so that a stretch of work
  // between two calls may take as long again.
  static constexpr std::uint64_t kEveryMs = 25;

 private:
  void Pulse(std::uint64_t now) {
    last_ = now;
    if (atPulse_) atPulse_(now);
    view_.LetPendingEventsRun();
  }

  Clock& clock_;
  RunView& view_;
  std::function<void(std::uint64_t nowMs)> atPulse_;
  std::uint64_t last_;
};

}  // namespace pelvar
