/*
 * Checks how the policy turns a numbered copy error into a log entry, at most one message and a
 * decision: go on, retry the file or stop the run. The fixture names a file and attaches a log
 * first, since both feed Decide; each test then scripts the prompter's answers and compares what
 * was shown, logged and returned. The policy carries state between calls, such as whether the
 * named file has used its silent retry for 75, what was skipped and why the run stopped. The order
 * of calls within a test therefore matters.
 */
#include "engine/run/copy_error_policy.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeFileSystem;
using fakes::ScriptedPrompter;

const char* const kSource = "C:\\Data\\b.txt";
const char* const kTarget = "D:\\Safe\\b.txt";
const char* const kLog = "C:\\WINDOWS\\Log Vuvuver.txt";
// Spells out the paths of kSource and kTarget again, so the three must change together. Texts are
// compared whole.
const std::string kTail =
    "\n\nWhile trying to copy:\nC:\\Data\\b.txt\nto\nD:\\Safe\\b.txt\n\nTry again?";

class CopyErrorPolicyTest : public ::testing::Test {
 protected:
  CopyErrorPolicyTest() {
    fs.AddDir("C:\\WINDOWS");
    log = fs.CreateText(kLog);
    policy.NameFile(kSource, kTarget);
    policy.SetLog(log.get());
  }

  FakeFileSystem fs;
  ScriptedPrompter prompter;
  // Built from fs and prompter, which must stay declared above it: members are initialized in the
  // order of declaration.
  CopyErrorPolicy policy{fs, prompter};
  // Owned by the fixture; SetLog gets only the raw pointer.
  std::unique_ptr<TextFile> log;
};

TEST_F(CopyErrorPolicyTest, EveryNumberGetsItsMessageAndDecision) {
  struct Case {
    int number;
    std::string description;
    std::string text;  // empty: no message at all
    Icon icon;
    Buttons buttons;
    ErrorDecision onYes;  // the decision for a warning, or after Yes
    ErrorDecision onNo;
  };
  const auto C = ErrorDecision::Continue, R = ErrorDecision::RetryFile, S = ErrorDecision::StopRun;
  // 75 is left out because its first occurrence for a file is handled without a question; it has
  // its own test. The spelling counts, "erro" in 52, 53 and 57 and "error" in the others that name
  // their number this way.
  const std::vector<Case> cases = {
      {5, "Invalid procedure call or argument", "", Icon::kNone, Buttons::kOk, C, C},
      {52, "Bad file name or number", "Bad filename! (erro 52)\n\nC:\\Data\\b.txt", Icon::kExclamation,
       Buttons::kOk, C, C},
      {53, "File not found", "File not found! (erro 53)\n\nC:\\Data\\b.txt", Icon::kExclamation, Buttons::kOk,
       C, C},
      {57, "Device I/O error", "Destiny disk not ready! (erro 57)" + kTail, Icon::kCritical, Buttons::kYesNo,
       R, S},
      {61, "Disk full", "Destiny disk full! (error 61)" + kTail, Icon::kExclamation, Buttons::kYesNo, R, S},
      {70, "Permission denied", "Destiny directory or drive protected! (error 70)" + kTail, Icon::kCritical,
       Buttons::kYesNo, R, S},
      {71, "Disk not ready", "Destiny disk not ready! (error 71)" + kTail, Icon::kCritical, Buttons::kYesNo,
       R, S},
      {76, "Path not found", "Destiny directory unavailable! (error 76)" + kTail, Icon::kCritical,
       Buttons::kYesNo, R, S},
      {6, "Overflow", "PANIC!!\n\n6: Overflow" + kTail, Icon::kCritical, Buttons::kYesNo, R, S},
      {68, "Device unavailable", "PANIC!!\n\n68: Device unavailable" + kTail, Icon::kCritical,
       Buttons::kYesNo, R, S},
      {1117, "The request could not be performed", "PANIC!!\n\n1117: The request could not be performed" + kTail,
       Icon::kCritical, Buttons::kYesNo, R, S},
  };
  for (const Case& c : cases) {
    // Rows without a question run with both answers too, which shows that the scripted answer does
    // not sway them.
    for (Answer answer : {Answer::kYes, Answer::kNo}) {
      SCOPED_TRACE(std::to_string(c.number) + (answer == Answer::kYes ? " Yes" : " No"));
      prompter.shown.clear();
      // Assigning also drops an answer left unused by a round that asked nothing, as with 5.
      prompter.answers = {answer};
      std::string before = fs.Content(kLog);

      ErrorDecision d = policy.Decide(NumberedError(c.number, c.description));

      // The log grows through all rounds, so only the tail is new: exactly one entry, with no line
      // break after it.
      EXPECT_EQ(fs.Content(kLog), before + "ERROR: " + std::to_string(c.number) + " - " + c.description);
      if (c.text.empty()) {
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_EQ(d, c.onYes);
        continue;
      }
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].text, c.text);
      EXPECT_EQ(prompter.shown[0].icon, c.icon);
      EXPECT_EQ(prompter.shown[0].buttons, c.buttons);
      EXPECT_EQ(prompter.shown[0].title, "Pelvar Backup");
      // The condition groups as (kOk or Yes) ? onYes : onNo. So 52 with a scripted No still
      // expects Continue, while 61 with No expects StopRun.
      EXPECT_EQ(d, c.buttons == Buttons::kOk || answer == Answer::kYes ? c.onYes : c.onNo);
    }
  }
}

TEST_F(CopyErrorPolicyTest, Error75ClearsReadOnlyOfTheCopyAndRetriesOncePerFile) {
  fs.AddFile(kTarget, "old", kReadOnly | kArchive | kHidden);

  EXPECT_EQ(policy.Decide(NumberedError(75)), ErrorDecision::RetryFile);
  // Only the read-only bit goes; archive and hidden survive.
  EXPECT_EQ(fs.Attributes(kTarget), kArchive | kHidden);
  EXPECT_TRUE(prompter.shown.empty());

  // Back again for the same file: asked like any other number.
  prompter.answers = {Answer::kYes, Answer::kNo};
  EXPECT_EQ(policy.Decide(NumberedError(75)), ErrorDecision::RetryFile);
  EXPECT_EQ(policy.Decide(NumberedError(75)), ErrorDecision::StopRun);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, "PANIC!!\n\n75: Path/File access error" + kTail);
  EXPECT_EQ(prompter.shown[0].icon, Icon::kCritical);
  // Three calls, three entries: the silent retry is logged as well, and nothing separates the
  // entries.
  EXPECT_EQ(fs.Content(kLog), "ERROR: 75 - Path/File access error"
                              "ERROR: 75 - Path/File access error"
                              "ERROR: 75 - Path/File access error");

  // The next file gets its own silent retry, also when its copy is missing.
  policy.NameFile("C:\\Data\\c.txt", "D:\\Safe\\c.txt");
  // Naming another file renews the silent retry. c.txt was never added to the fake, so there is no
  // attribute to clear, yet the decision is the same.
  EXPECT_EQ(policy.Decide(NumberedError(75)), ErrorDecision::RetryFile);
  EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(CopyErrorPolicyTest, WritesNothingWithoutALogAndSurvivesAFailingOne) {
  policy.SetLog(nullptr);
  EXPECT_EQ(policy.Decide(NumberedError(53)), ErrorDecision::Continue);
  EXPECT_EQ(fs.Content(kLog), "");

  policy.SetLog(log.get());
  // Just one write fails, the entry for 61. The question must still be asked and its answer
  // obeyed.
  fs.FailOn(fakes::Op::kWrite, kLog, kDiskFull, 1);
  prompter.answers = {Answer::kYes};
  EXPECT_EQ(policy.Decide(NumberedError(61)), ErrorDecision::RetryFile);
  // The warning for 53 and the question for 61.
  EXPECT_EQ(prompter.shown.size(), 2u);
}

// The same numbers from a source that could not be opened or read: one
// question that names the source only, with a third answer; 52 and 53 keep
// their warnings, 5 its silence.
TEST_F(CopyErrorPolicyTest, ASourceThatCannotBeReadIsAskedAboutAsTheSources) {
  const auto C = ErrorDecision::Continue, R = ErrorDecision::RetryFile, S = ErrorDecision::StopRun;
  for (int number : {57, 61, 70, 71, 75, 76, 68, 1117}) {
    // The mark alone selects the source's question; the same numbers unmarked get the
    // destination's texts in the tests above.
    const NumberedError error = NumberedError(number, "the description").MarkOnSource();
    for (auto [answer, decision] : {std::pair{Answer::kYes, R}, {Answer::kNo, C}, {Answer::kCancel, S}}) {
      SCOPED_TRACE(std::to_string(number) + " answered " + std::to_string(static_cast<int>(answer)));
      // A freshly named file would get a silent retry for an unmarked 75. Here the marked 75 must
      // ask at once, as the single message expected below shows.
      policy.NameFile(kSource, kTarget);
      prompter.shown.clear();
      prompter.answers = {answer};
      const std::string before = fs.Content(kLog);

      EXPECT_EQ(policy.Decide(error), decision);

      EXPECT_EQ(fs.Content(kLog), before + "ERROR: " + std::to_string(number) + " - the description");
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].text, "The file could not be read (error " + std::to_string(number) +
                                            " - the description):\n\nC:\\Data\\b.txt\n\n"
                                            "It may be open in another program.\n\nTry again?");
      EXPECT_EQ(prompter.shown[0].buttons, Buttons::kYesNoCancel);
      EXPECT_EQ(prompter.shown[0].title, "Pelvar Backup");
    }
  }
  // Only the No passed a file over; the source is not the destination's trouble.
  EXPECT_EQ(policy.Outcome().skipped.size(), 8u);
  // Skips add up over the 24 rounds, one for each No, and the same path is listed again each time:
  // 8 numbers give 8 entries.
  EXPECT_EQ(policy.Outcome().skipped[0].source, kSource);
  EXPECT_FALSE(policy.Outcome().destinationFailed);
  ASSERT_TRUE(policy.Outcome().stop);
  // The last round, 1117 answered Cancel, was a stop, and its cause is recorded as the source.
  EXPECT_EQ(policy.Outcome().stopTrouble, Trouble::kSourceUnreadable);

  prompter.shown.clear();
  EXPECT_EQ(policy.Decide(NumberedError(53).MarkOnSource()), C);
  EXPECT_EQ(policy.Decide(NumberedError(5).MarkOnSource()), C);
  // One text for two calls: 53 warns as it does unmarked, and 5 shows nothing.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"File not found! (erro 53)\n\nC:\\Data\\b.txt"});
}

}  // namespace
}  // namespace pelvar
