// A batch of steps: one step where the steps run on the caller's thread, as
// many as the budget and `more` allow where they run beside it, the pulse
// on the caller's thread meanwhile and a step's failure reaching the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/numbered_error.h"
#include "engine/restore/patient_batch.h"
#include "tests/fakes/beside_file_system.h"

namespace pelvar {
namespace {

using namespace std::chrono_literals;

struct Counted {
  std::atomic<int> steps{0};
  std::function<void()> Step() {
    return [this] { ++steps; };
  }
};

TEST(PatientBatchTest, OnTheCallersThreadABatchIsOneStep) {
  fakes::FakeFileSystem fs;
  Counted counted;
  int pulses = 0;
  EXPECT_EQ(RunBatch(fs, [] { return true; }, counted.Step(), [&] { ++pulses; }), 1u);
  EXPECT_EQ(counted.steps, 1);
}

TEST(PatientBatchTest, BesideTheCallerStepsGoOnWhileMoreSaysSoAndThePulseStaysOnTheCallersThread) {
  struct Case {
    int until;                      // `more` says no once this many steps are taken
    std::chrono::milliseconds budget;
    int expected;                   // -1: ended by the budget, somewhere above 1
  };
  const Case cases[] = {{1, 1000ms, 1}, {7, 1000ms, 7}, {1000000000, 30ms, -1}};
  for (const Case& c : cases) {
    fakes::BesideFileSystem fs;
    Counted counted;
    const std::thread::id caller = std::this_thread::get_id();
    bool pulsedElsewhere = false, stepHere = false;
    int pulses = 0;
    const auto step = [&] {
      stepHere = stepHere || std::this_thread::get_id() == caller;
      ++counted.steps;
      if (c.expected < 0) std::this_thread::sleep_for(1ms);
    };
    const auto pulse = [&] {
      pulsedElsewhere = pulsedElsewhere || std::this_thread::get_id() != caller;
      ++pulses;
    };
    const std::size_t taken = RunBatch(fs, [&] { return counted.steps < c.until; }, step, pulse, c.budget);
    EXPECT_EQ(static_cast<int>(taken), counted.steps.load());
    if (c.expected >= 0) {
      EXPECT_EQ(counted.steps, c.expected) << c.until;
    } else {
      // About 30 steps of a millisecond; the budget ends it long before the billion.
      EXPECT_GT(counted.steps, 1);
      EXPECT_LT(counted.steps, 1000);
      EXPECT_GT(pulses, 1);
    }
    EXPECT_EQ(fs.handOvers, 1);
    EXPECT_FALSE(stepHere);
    EXPECT_FALSE(pulsedElsewhere);
  }
}

TEST(PatientBatchTest, AStepsFailureEndsTheBatchAndReachesTheCaller) {
  fakes::BesideFileSystem fs;
  int steps = 0;
  try {
    RunBatch(
        fs, [] { return true; },
        [&] {
          if (++steps == 3) throw NumberedError(kDiskFull);
        },
        [] {});
    FAIL() << "the failure was lost";
  } catch (const NumberedError& e) {
    EXPECT_EQ(e.Number(), kDiskFull);
  }
  EXPECT_EQ(steps, 3);
}

}  // namespace
}  // namespace pelvar
