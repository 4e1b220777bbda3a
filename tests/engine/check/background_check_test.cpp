// A check on its own thread: its outcome handed over once, a stop that waits
// for what was found to be written back, and no second check at once.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/one_at_a_time.h"
#include "engine/check/background_check.h"
#include "tests/engine/check/check_fixture.h"

namespace pelvar {
namespace {

class BackgroundCheckTest : public ::testing::Test, public CheckFixture {
 protected:
  // Holds the check's work back until Release.
  BackgroundCheck::Around Held() {
    return [this](const std::function<void()>& work) {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return released_; });
      lock.unlock();
      work();
    };
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    wake_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
};

TEST_F(BackgroundCheckTest, TheOutcomeIsHandedOverOnceTheCheckHasEnded) {
  Copy("a.txt", "C:\\a.txt", "a");
  fs.Remove(dir + "a.txt");
  WriteLists();
  BackgroundCheck check(fs, clock, Held());
  ASSERT_TRUE(check.Start(dir, CheckScope::kShare, ""));
  EXPECT_FALSE(check.Start(dir, CheckScope::kWhole, ""));
  EXPECT_FALSE(check.TakeEnded());
  EXPECT_TRUE(check.Busy());
  Release();
  std::optional<CheckOutcome> outcome;
  // As the window's timer asks, now and then.
  for (int wait = 0; wait < 5000 && !outcome; ++wait) {
    outcome = check.TakeEnded();
    if (!outcome) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->indexRead);
  EXPECT_EQ(outcome->tally.missing + outcome->tally.notKnown, 1u);
  EXPECT_FALSE(check.TakeEnded());
  EXPECT_FALSE(check.Busy());
  EXPECT_TRUE(check.Start(dir, CheckScope::kWhole, ""));
}

TEST_F(BackgroundCheckTest, AStopForARunEndsTheCheckAtOnceWithWhatItFoundWrittenBack) {
  Copy("a.txt", "C:\\a.txt", "a");
  WriteLists();
  OneAtATime oneAtATime;
  BackgroundCheck check(fs, clock, Held());
  ASSERT_TRUE(check.Start(dir, CheckScope::kShare, ""));
  oneAtATime.CheckBegins([&] { check.Stop(); });
  EXPECT_TRUE(oneAtATime.Checking());
  check.Cancel();
  Release();
  // A run by hand: returns once the check has ended.
  oneAtATime.StopCheck();
  EXPECT_FALSE(oneAtATime.Checking());
  std::optional<CheckOutcome> outcome = check.TakeEnded();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->tally.cancelled);
  EXPECT_EQ(outcome->tally.Looked(), 0u);
  EXPECT_FALSE(fs.Exists(dir + "~Vuvuver.tmp"));
}

}  // namespace
}  // namespace pelvar
