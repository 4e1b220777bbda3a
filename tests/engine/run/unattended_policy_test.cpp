/*
 * Checks what becomes of a copy error when no person answers: another try after a wait, a file
 * passed over, or the end of the run. CopyErrorPolicy takes its answers from the UnattendedPolicy
 * given to AnswerWith, NameFile says which file the next errors belong to, and the caller asks
 * Decide again after each RetryFile. Waits advance the fake clock and let the window's events run,
 * so they cost no real time and the window can cut one short. Outcome then tells what was skipped
 * and what stopped the run.
 */
#include "engine/run/unattended_policy.h"

#include <gtest/gtest.h>

#include "engine/run/copy_error_policy.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

// A window that asks for the end at its `endAt`th chance to answer.
class FakeWaitingWindow : public WaitingWindow {
 public:
  int endAt = -1;
  int waits = 0;
  bool waiting = false;
  fakes::FakeRunView* view = nullptr;
  void SetWaiting(bool w) override {
    if (w) ++waits;
    waiting = w;
  }
  // endAt is compared with the view's total of event calls, not with those of one wait. The check
  // for a negative endAt comes first, so view may stay null while no end is wanted.
  bool EndAsked() const override { return endAt >= 0 && view->pendingEventCalls >= endAt; }
};

class UnattendedPolicyTest : public ::testing::Test {
 protected:
  UnattendedPolicyTest() {
    window.view = &view;
    policy.AnswerWith(rules);
    policy.NameFile("C:\\Data\\b.txt", "D:\\Safe\\b.txt");
  }

  // The policy asked as the run asks it: again after every RetryFile, the
  // same error each time. Returns the last decision; `tries` the attempts.
  static ErrorDecision Settle(CopyErrorPolicy& policy, const NumberedError& error, int& tries) {
    // The attempt that raised the error counts as the first, so two RetryFile answers make three
    // tries.
    tries = 1;
    ErrorDecision d;
    while ((d = policy.Decide(error)) == ErrorDecision::RetryFile) ++tries;
    return d;
  }

  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  EventPulse pulse{clock, view};
  FakeWaitingWindow window;
  UnattendedPolicy rules{clock, pulse, &window};
  CopyErrorPolicy policy{fs, prompter};
};

TEST_F(UnattendedPolicyTest, EveryQuestionIsAnsweredByItsRule) {
  const auto C = ErrorDecision::Continue, S = ErrorDecision::StopRun;
  struct Case {
    int number;
    bool onSource;
    int tries;
    int waitedMs;
    ErrorDecision decision;
    Trouble trouble;
  };
  // Three tries have two waits between them: 2 x 5000 ms for a source, 2 x 10000 ms for a
  // destination that is away. The same number, such as 57, is settled differently by the side it
  // came from.
  const Case cases[] = {
      {70, true, 3, 10000, C, Trouble::kSourceUnreadable},   // held by another program
      {75, true, 3, 10000, C, Trouble::kSourceUnreadable},   // access denied
      {57, true, 3, 10000, C, Trouble::kSourceUnreadable},   // a read error
      {76, false, 3, 20000, S, Trouble::kDestinationAway},
      {71, false, 3, 20000, S, Trouble::kDestinationAway},
      {57, false, 3, 20000, S, Trouble::kDestinationAway},
      {68, false, 3, 20000, S, Trouble::kDestinationAway},   // the drive is not there at all
      {61, false, 1, 0, S, Trouble::kDestinationRefuses},
      {70, false, 1, 0, S, Trouble::kDestinationRefuses},
      {1117, false, 1, 0, S, Trouble::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + (c.onSource ? " on the source" : " on the destination"));
    clock.milliseconds = 0;
    // Hides the fixture's policy, so that the skipped files and the stop of one case are not still
    // in Outcome() in the next.
    CopyErrorPolicy policy(fs, prompter);
    policy.AnswerWith(rules);
    policy.NameFile("C:\\Data\\b.txt", "D:\\Safe\\b.txt");
    // view serves all the cases, so the calls are counted from here.
    const int callsBefore = view.pendingEventCalls;
    NumberedError error(c.number, "the description");
    if (c.onSource) error.MarkOnSource();

    int tries = 0;
    EXPECT_EQ(Settle(policy, error, tries), c.decision);

    EXPECT_EQ(tries, c.tries);
    EXPECT_EQ(clock.milliseconds, static_cast<std::uint64_t>(c.waitedMs)) << "through the clock";
    // The window answers at least every step of every wait.
    EXPECT_GE(view.pendingEventCalls - callsBefore, c.waitedMs / UnattendedPolicy::kStepMs);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(window.waiting);
    const RunTrouble& t = policy.Outcome();
    if (c.decision == C) {
      ASSERT_EQ(t.skipped.size(), 1u);
      EXPECT_EQ(t.skipped[0].source, "C:\\Data\\b.txt");
      EXPECT_FALSE(t.stop);
    } else {
      ASSERT_TRUE(t.stop);
      EXPECT_EQ(t.stop->Number(), c.number);
      EXPECT_EQ(t.stopTrouble, c.trouble);
      EXPECT_EQ(t.DestinationAway(), c.trouble == Trouble::kDestinationAway);
    }
  }
}

TEST_F(UnattendedPolicyTest, WarningsGoToTheLogOnlyAndEachFileGetsItsOwnTries) {
  fs.AddDir("C:\\WINDOWS");
  auto log = fs.CreateText("C:\\WINDOWS\\log.txt");
  policy.SetLog(log.get());
  EXPECT_EQ(policy.Decide(NumberedError(53)), ErrorDecision::Continue);
  EXPECT_EQ(policy.Decide(NumberedError(52)), ErrorDecision::Continue);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(fs.Content("C:\\WINDOWS\\log.txt"), "ERROR: 53 - File not foundERROR: 52 - Bad file name or number");
  // Neither of the two warnings counts as a skipped file.
  EXPECT_TRUE(policy.Outcome().CopiedEverything());

  const NumberedError held = NumberedError(70).MarkOnSource();
  EXPECT_EQ(policy.Decide(held), ErrorDecision::RetryFile);
  EXPECT_EQ(policy.Decide(held), ErrorDecision::RetryFile);
  policy.NameFile("C:\\Data\\c.txt", "D:\\Safe\\c.txt");
  // By the table above, a third Decide on b.txt would give Continue, its tries being used up.
  EXPECT_EQ(policy.Decide(held), ErrorDecision::RetryFile) << "a new file starts its tries again";
  log->Close();
}

// A Quit confirmed during a wait ends it at once, and the run as a No would.
TEST_F(UnattendedPolicyTest, AQuitDuringAWaitStopsTheRun) {
  window.endAt = view.pendingEventCalls + 3;
  EXPECT_EQ(policy.Decide(NumberedError(76)), ErrorDecision::StopRun);
  // A full wait for a destination that is away is 10000 ms; this one is cut short from the third
  // event call on.
  EXPECT_LT(clock.milliseconds, 1000u);
  EXPECT_EQ(window.waits, 1);
  EXPECT_FALSE(window.waiting);
  ASSERT_TRUE(policy.Outcome().stop);
}

}  // namespace
}  // namespace pelvar
