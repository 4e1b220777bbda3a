// The time left as a person says it, from the rate of the work so far.
#include "engine/run/time_left.h"

#include <gtest/gtest.h>

#include <string>

namespace pelvar {
namespace {

constexpr std::uint64_t kMb = 1048576;

TEST(TimeLeft, SaysTheSecondsAsAPersonWould) {
  struct Case {
    std::uint64_t seconds;
    const char* said;
  };
  for (const Case& c : {Case{0, "Less than a minute left"}, Case{59, "Less than a minute left"},
                        Case{60, "About 1 minute left"}, Case{89, "About 1 minute left"},
                        Case{90, "About 2 minutes left"}, Case{200, "About 3 minutes left"},
                        Case{569, "About 9 minutes left"}, Case{629, "About 10 minutes left"},
                        Case{660, "About 10 minutes left"}, Case{780, "About 15 minutes left"},
                        Case{1499, "About 25 minutes left"}, Case{3149, "About 50 minutes left"},
                        Case{3150, "About 1 hour left"}, Case{5399, "About 1 hour left"},
                        Case{5400, "About 2 hours left"}, Case{36000, "About 10 hours left"}}) {
    EXPECT_EQ(SayTimeLeft(c.seconds), c.said) << c.seconds << " s";
  }
}

// The rest at the rate so far: elapsed * left / done.
TEST(TimeLeft, FollowsTheRateSoFar) {
  struct Case {
    const char* what;
    std::uint64_t elapsedMs;
    WorkDone work;
    const char* said;
  };
  for (const Case& c : {
           Case{"nothing in the first seconds", 4999, {10 * kMb, 100 * kMb, 5, 50}, ""},
           Case{"from five seconds on", 5000, {10 * kMb, 100 * kMb, 5, 50}, "Less than a minute left"},
           Case{"nothing done yet", 60000, {0, 100 * kMb, 0, 50}, ""},
           // 1 Mb a second, 180 Mb to go.
           Case{"a steady rate", 20000, {20 * kMb, 200 * kMb, 10, 100}, "About 3 minutes left"},
           // The same bytes done in half the time: the rate doubled.
           Case{"a faster rate", 10000, {20 * kMb, 200 * kMb, 10, 100}, "About 2 minutes left"},
           // The run slowed down: ten times as long for the same bytes.
           Case{"a slower rate", 200000, {20 * kMb, 200 * kMb, 10, 100}, "About 30 minutes left"},
           Case{"by bytes, not files", 60000, {90 * kMb, 100 * kMb, 1, 100}, "Less than a minute left"},
           Case{"files when there are no bytes", 60000, {0, 0, 50, 200}, "About 3 minutes left"},
           Case{"near the end", 600000, {199 * kMb, 200 * kMb, 99, 100}, "Less than a minute left"},
           Case{"the end", 600000, {200 * kMb, 200 * kMb, 100, 100}, "Less than a minute left"},
           Case{"more than the listing said", 600000, {300 * kMb, 200 * kMb, 100, 100}, "Less than a minute left"},
           Case{"no work at all", 600000, {0, 0, 0, 0}, ""},
       }) {
    EXPECT_EQ(TimeLeftText(c.elapsedMs, c.work), c.said) << c.what;
  }
}

}  // namespace
}  // namespace pelvar
