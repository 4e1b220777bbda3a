// Runs that meet a source they cannot read or a destination that is not
// there: a run by hand asks, a scheduled one answers by its rules and shows
// no box; the index's trouble is told only where it is news.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/run/copy_run.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/fake_tray_notice.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::Op;

const char* const kLog = "C:\\WINDOWS\\Log Vuvuver.txt";
const char* const kIndex = "D:\\Safe\\Index Vuvuver.txt";
// The middle one of the three sources: whether c was copied tells a run that went on from one that
// stopped.
const std::string kHeld = "C:\\src\\b.txt";

// Left open after the status, so that a test can add "Ok!" and a line end, or the text of an
// error.
std::string Line(const std::string& name) { return "C:\\src\\" + name + " --> D:\\Safe\\" + name + ", status: "; }

std::string Summary(int files) {
  return "Copied " + std::to_string(files) + " files, 0.00 Mb, from 14:05 to 14:05 of 12/15/2026.\r\n";
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class UnattendedRunTest : public ::testing::Test {
 protected:
  UnattendedRunTest() {
    fs.AddDir("C:\\WINDOWS");
    fs.AddDir("D:\\Safe");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) fs.AddFile(std::string("C:\\src\\") + name, name);
    clock.now = DateTime{2026, 12, 15, 14, 5, 0, 3};
    job.destinationDir = "D:\\Safe\\";
    job.saveLog = true;
    job.entries = {"C:\\src\\*.*"};
    run.TellScheduledRunsOn(tray);
  }
  // Runs after each test, even one cut short by an ASSERT, so no way out of a run may leave a text
  // file open or the run marked as going on.
  void TearDown() override {
    EXPECT_EQ(fs.openTextFiles, 0);
    EXPECT_FALSE(run.InProgress());
  }
  std::vector<std::string> Copied() const {
    std::vector<std::string> names;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
      if (fs.Exists(std::string("D:\\Safe\\") + name)) names.push_back(name);
    return names;
  }

  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  fakes::FakeTrayNotice tray;
  BackupJob job;
  CopyRun run{fs, clock, prompter, view, "C:\\WINDOWS\\"};
};

// A source held by another program, and one being written all through its
// copy (a copy that may be torn is never taken): both are sources that
// cannot be read.
TEST_F(UnattendedRunTest, ASourceThatCannotBeReadIsPassedOverAndTheOthersAreCopied) {
  const struct Unreadable {
    const char* why;
    std::string error;  // as the log and the question give it
    std::function<void(fakes::FakeFileSystem&)> make;
  } kUnreadable[] = {
      {"held by another program", "error 70 - Permission denied",
       [](fakes::FakeFileSystem& fs) { fs.FailOn(Op::kReadSource, kHeld, kPermissionDenied); }},
      {"written while it is read, every time", "error 75 - The file changed while it was read",
       [](fakes::FakeFileSystem& fs) { fs.ChangeWhileRead(kHeld, 1000); }},
  };
  for (const Unreadable& u : kUnreadable) {
    SCOPED_TRACE(u.why);
    // Drops the six characters of "error ", so "error 70 - Permission denied" becomes "ERROR: 70 -
    // Permission denied", as the log has it.
    const std::string error = "ERROR: " + u.error.substr(6);
    struct Case {
      const char* name;
      bool scheduled;
      Answer answer;
      std::vector<std::string> copied;
      std::string heldLine;  // b's line in the log
      std::uint64_t waitedMs;
    };
    // Each try opens b's row again on the same line of the log, since an error text ends without a
    // line break; the three tries of the scheduled case thus stand one after another, with two
    // waits of 5000 ms between them.
    const Case cases[] = {
        {"scheduled: three tries, 5 s apart", true, Answer::kOk, {"a.txt", "c.txt"},
         Line("b.txt") + error + Line("b.txt") + error + Line("b.txt") + error + "\r\n", 10000},
        {"by hand, No: the next file", false, Answer::kNo, {"a.txt", "c.txt"}, Line("b.txt") + error + "\r\n", 0},
        // The finish ends the open line.
        {"by hand, Cancel: the run stops", false, Answer::kCancel, {"a.txt"}, Line("b.txt") + error + "\r\n" + Summary(1),
         0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Copies left by the case before would be counted by Copied() as this run's.
      for (const char* name : {"a.txt", "b.txt", "c.txt"}) fs.Remove(std::string("D:\\Safe\\") + name);
      // Cleared before make sets its own: a fault left from the first reason could answer in place
      // of the second one.
      fs.ClearFaults();
      u.make(fs);
      prompter.shown.clear();
      prompter.answers = {c.answer};
      clock.milliseconds = 0;

      c.scheduled ? run.RunScheduled(job) : run.Run(job);

      EXPECT_EQ(Copied(), c.copied);
      const std::string log = fs.Content(kLog);
      // With a's finished row in front and the line end behind, the text has to match b's whole
      // part of the log, so one try too many would not pass.
      EXPECT_NE(log.find(Line("a.txt") + "Ok!\r\n" + c.heldLine), std::string::npos) << log;
      const std::string summary = Summary(static_cast<int>(c.copied.size()));
      EXPECT_EQ(log.substr(log.size() - summary.size()), summary) << log;
      EXPECT_EQ(clock.milliseconds, c.waitedMs);
      if (c.scheduled) {
        EXPECT_TRUE(prompter.shown.empty());
      } else {
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text,
                  "The file could not be read (" + u.error + "):\n\nC:\\src\\b.txt\n\n"
                  "It may be open in another program.\n\nTry again?");
      }
      const RunTrouble& t = run.LastTrouble();
      EXPECT_FALSE(t.CopiedEverything());
      EXPECT_FALSE(t.destinationFailed);
      // Cancel ends the run at b without passing it over, so the error is found in stop and
      // nothing in skipped; a No and the scheduled rule do the reverse.
      EXPECT_EQ(t.skipped.size(), c.answer == Answer::kCancel ? 0u : 1u);
      EXPECT_EQ(t.stop.has_value(), c.answer == Answer::kCancel);
    }
  }
}

TEST_F(UnattendedRunTest, ADestinationThatIsNotThereEndsAScheduledRunByItselfAfterItsTries) {
  fs.Remove("D:\\Safe");
  run.RunScheduled(job);

  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_TRUE(tray.balloons.empty()) << "the index's trouble is no news here";
  EXPECT_EQ(clock.milliseconds, 20000u) << "three tries, 10 s apart";
  // 200 calls in 20000 ms is one for every 100 ms on average.
  EXPECT_GE(view.pendingEventCalls, 200) << "the window answers while the run waits";
  EXPECT_TRUE(Copied().empty());
  const std::string log = fs.Content(kLog);
  EXPECT_EQ(Count(log, "ERROR: 76 - Path not found"), 3u) << log;
  EXPECT_EQ(log.substr(log.size() - Summary(0).size()), Summary(0));
  EXPECT_TRUE(run.LastTrouble().DestinationAway());
}

// A destination that refuses writes, run by hand and answered No: one
// question, then the summary; the index's failure is the same news.
TEST_F(UnattendedRunTest, AFailedDestinationIsAskedAboutOnceAndTheIndexAddsNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string question;
  };
  // The cases share one file system and run in this order: the second has to put back the folder
  // that the first took away before it can refuse changes in it.
  const Case cases[] = {
      {"not there", [&] { fs.Remove("D:\\Safe"); }, "Destiny directory unavailable! (error 76)"},
      {"read-only",
       [&] {
         fs.AddDir("D:\\Safe");
         fs.RefuseChangesIn("D:\\Safe", kPermissionDenied);
       },
       "Destiny directory or drive protected! (error 70)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    prompter.shown.clear();
    prompter.answers = {Answer::kNo};
    run.Run(job);
    ASSERT_EQ(prompter.shown.size(), 1u);
    // rfind from position 0 matches only at the start, so this tests how the text begins; the rest
    // of the box is left open.
    EXPECT_EQ(prompter.shown[0].text.rfind(c.question, 0), 0u) << prompter.shown[0].text;
    const std::string log = fs.Content(kLog);
    EXPECT_EQ(log.substr(log.size() - Summary(0).size()), Summary(0)) << log;
  }
}

TEST_F(UnattendedRunTest, AnIndexMessageSaysTheFilesWereCopiedOnlyWhenOneWas) {
  // b is the only entry and cannot be read, so the run copies nothing, and the index message must
  // not say otherwise.
  job.entries = {kHeld};
  fs.FailOn(Op::kReadSource, kHeld, kPermissionDenied);
  fs.FailOn(Op::kReplace, kIndex, kPathFileAccess);
  std::string logAtIndexBox;
  // Called for both boxes, the later overwriting the earlier, so what stays is the log as it was
  // when the index box came up.
  prompter.onShow = [&] { logAtIndexBox = fs.Content(kLog); };
  prompter.answers = {Answer::kNo};
  run.Run(job);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].text, "The index of the backup could not be written (error 75 - Path/File access "
                                    "error):\n\nD:\\Safe\\Index Vuvuver.txt");
  // The summary is thus in the log before the user is told about the index.
  EXPECT_EQ(logAtIndexBox.substr(logAtIndexBox.size() - Summary(0).size()), Summary(0));
}

// What a run by hand warns about in a box, a scheduled run writes into its log.
TEST_F(UnattendedRunTest, AScheduledRunsWarningsGoToItsLogOnly) {
  fs.AddFile("C:\\other\\d.txt", "d");
  job.entries = {"C:\\other\\*.*", "C:\\src\\*.*"};
  // The folder that cannot be listed comes first in the entries, to show that the run goes on to
  // the next one; Summary(3) below counts the files of src alone.
  fs.FailOn(Op::kList, "C:\\other\\*.*", kPermissionDenied);
  run.Run(job);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.rfind("MtxAddDir:", 0), 0u) << prompter.shown[0].text;

  prompter.shown.clear();
  run.RunScheduled(job);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_TRUE(tray.balloons.empty());
  const std::string log = fs.Content(kLog);
  // The warning stands on a line of its own after the last copy row, and the blank line before the
  // summary follows it.
  EXPECT_NE(log.find("Ok!\r\nMtxAddDir: 70:Permission denied C:\\other\\\r\n\r\n" + Summary(3)), std::string::npos)
      << log;
}

}  // namespace
}  // namespace pelvar
