#pragma once
// Lets the window answer now and then during a long step of a run that has
// no file of its own to pause at (building the table, naming the rows,
// writing the index): at most once per 50 ms, however often it is called.
#include <cstdint>
#include <functional>

#include "engine/base/platform.h"

namespace pelvar {

class EventPulse {
 public:
  EventPulse(Clock& clock, RunView& view) : clock_(clock), view_(view), last_(clock.Milliseconds()) {}

  void operator()() {
    const std::uint64_t now = clock_.Milliseconds();
    if (now - last_ < kEveryMs) return;
    last_ = now;
    view_.LetPendingEventsRun();
  }
  // For the steps that take a plain callback; valid while this object lives.
  std::function<void()> Callback() {
    return [this] { (*this)(); };
  }

 private:
  static constexpr std::uint64_t kEveryMs = 50;
  Clock& clock_;
  RunView& view_;
  std::uint64_t last_;
};

}  // namespace pelvar
