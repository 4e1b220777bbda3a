#pragma once
// Many short steps done beside the window: the platform's patient thread is
// handed a batch of steps to take one after another for up to a time budget,
// instead of one step per hand-over (under Wine a hand-over costs about a
// millisecond, as much as a small file). Where the steps run on the caller's
// own thread (no patient thread, or a file system without one) a batch is one
// step, so that the caller's checks still come between every two.
#include <chrono>
#include <cstddef>
#include <functional>

#include "engine/base/platform.h"

namespace pelvar {

inline constexpr std::chrono::milliseconds kBatchBudget{25};

// Takes `step` once, then again while `more()` says so and the budget lasts;
// `pulse` is called on the caller's thread meanwhile (not during a batch run
// on that thread). `more` and `step` run on the thread that takes the batch:
// they touch nothing the pulse touches but through atomics. What a step
// throws ends the batch and reaches the caller. Returns the steps taken.
std::size_t RunBatch(FileSystem& fs, const std::function<bool()>& more, const std::function<void()>& step,
                     const std::function<void()>& pulse, std::chrono::milliseconds budget = kBatchBudget);

}  // namespace pelvar
