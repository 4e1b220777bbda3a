// The labels, the bar and the tip at a person's pace: at most every 50 ms
// at the run's pulse, the last state always shown at the end and before a
// message box; and how far the run is, as its line and tip say it.
#include "engine/run/progress_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/event_pulse.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

class ShownProgress : public fakes::FakeRunView {
 public:
  std::vector<RunProgressShown> progress;
  int ended = 0;
  void ShowRunProgress(const RunProgressShown& shown) override { progress.push_back(shown); }
  void EndRunProgress() override { ++ended; }
};

class ProgressPacerTest : public ::testing::Test {
 protected:
  // One file of the run: its labels set, then the run's pulse at `ms`.
  void FileAt(std::uint64_t ms, int file) {
    pacer.SetProgressLabel(11, "C:\\f" + std::to_string(file));
    pacer.SetProgressLabel(14, "File " + std::to_string(file) + " of 99");
    clock.milliseconds = ms;
    pulse.Now();
  }

  fakes::FakeClock clock;
  ShownProgress window;
  RunProgress progress;
  ProgressPacer pacer{clock, window, progress};
  EventPulse pulse{clock, pacer, [this](std::uint64_t nowMs) { pacer.AtPulse(nowMs); }};
};

TEST_F(ProgressPacerTest, ShowsAtMostEvery50MsAtThePulse) {
  // A file every 10 ms: the first pulse shows, then every fifth.
  for (int file = 0; file < 12; ++file) FileAt(static_cast<std::uint64_t>(file) * 10, file);
  EXPECT_EQ(window.label14History, (std::vector<std::string>{"File 0 of 99", "File 5 of 99", "File 10 of 99"}));
  // The labels shown together belong to one file.
  EXPECT_EQ(window.labels[11], "C:\\f10");
  // The window's events run at every pulse all the same.
  EXPECT_EQ(window.pendingEventCalls, 12);
  // Setting a label alone shows nothing: only the pulse does.
  pacer.SetProgressLabel(14, "File 11 of 99");
  clock.milliseconds = 1000;
  EXPECT_EQ(window.labels[14], "File 10 of 99");
}

TEST_F(ProgressPacerTest, TheLastStateIsShownAtTheEnd) {
  FileAt(0, 0);
  FileAt(10, 1);
  pacer.SetProgressLabel(13, "");
  pacer.SetProgressLabel(14, "Copied 2 files");
  EXPECT_EQ(window.labels[14], "File 0 of 99");
  pacer.End();
  EXPECT_EQ(window.labels[14], "Copied 2 files");
  EXPECT_EQ(window.labels[11], "C:\\f1");
  EXPECT_EQ(window.labels[13], "");
  EXPECT_EQ(window.ended, 1);
  // Nothing new: nothing set again.
  const size_t shown = window.label14History.size();
  pacer.Flush();
  EXPECT_EQ(window.label14History.size(), shown);
}

// A slow file shows at once: the pace holds back only what comes faster.
TEST_F(ProgressPacerTest, ASlowRunShowsEveryFile) {
  for (int file = 0; file < 4; ++file) FileAt(static_cast<std::uint64_t>(file) * 50, file);
  EXPECT_EQ(window.label14History,
            (std::vector<std::string>{"File 0 of 99", "File 1 of 99", "File 2 of 99", "File 3 of 99"}));
}

TEST_F(ProgressPacerTest, AMessageBoxComesAfterTheLabelsCaughtUp) {
  fakes::ScriptedPrompter prompter;
  PacedPrompter paced(prompter, pacer);
  FileAt(0, 0);
  pacer.SetProgressLabel(11, "C:\\failing");
  std::string behind;
  prompter.onShow = [&] { behind = window.labels[11]; };
  paced.Show("Try again?", Icon::kQuestion, Buttons::kYesNo, kAppTitle);
  EXPECT_EQ(behind, "C:\\failing");
}

TEST_F(ProgressPacerTest, TheBarLineAndTipFollowTheRowsPassed) {
  constexpr std::uint64_t kMb = 1048576;
  std::int64_t passed = 0;
  auto pass = [&](std::int64_t length) {
    progress.Passed(length);
    passed += length;
  };
  FileAt(0, 0);
  ASSERT_EQ(window.progress.size(), 1u);
  EXPECT_EQ(window.progress[0], (RunProgressShown{0, "", "", "Backing up: 0 %"}));  // still listing

  progress.Begin(1000, 40000, 2048 * kMb);
  for (int row = 0; row < 1234; ++row) pass(static_cast<std::int64_t>(512.3 * kMb / 1234));
  FileAt(3000, 1);
  EXPECT_EQ(window.progress.back(), (RunProgressShown{2501, "1,234 of 40,000 files, 512.3 of 2,048.0 Mb", "",
                                                      "Backing up: 25 %"}));
  // From five seconds of copying on, the time left too (a quarter in 60 s).
  FileAt(61000, 2);
  EXPECT_EQ(window.progress.back(), (RunProgressShown{2501, "1,234 of 40,000 files, 512.3 of 2,048.0 Mb",
                                                      "About 3 minutes left", "Backing up: 25 %, about 3 minutes left"}));
  // Unchanged, nothing set again.
  const size_t shown = window.progress.size();
  FileAt(62000, 3);
  EXPECT_EQ(window.progress.size(), shown);
  // The last rows, the very last one with what is left.
  for (int row = 1234; row < 39999; ++row) pass(static_cast<std::int64_t>((2048 - 512.3) * kMb / 38765));
  EXPECT_LT(passed, static_cast<std::int64_t>(2048 * kMb));
  pass(static_cast<std::int64_t>(2048 * kMb) - passed);
  pacer.End();
  EXPECT_EQ(window.progress.back().line, "40,000 of 40,000 files, 2,048.0 of 2,048.0 Mb");
  EXPECT_EQ(window.progress.back().bar, RunProgressShown::kProgressScale);
  EXPECT_EQ(window.progress.back().tipLine, "Backing up: 100 %, less than a minute left");
  EXPECT_EQ(window.ended, 1);
}

TEST(GroupedNumbers, InThreesWithOneDecimalForMegabytes) {
  EXPECT_EQ(GroupedWhole(0), "0");
  EXPECT_EQ(GroupedWhole(999), "999");
  EXPECT_EQ(GroupedWhole(1000), "1,000");
  EXPECT_EQ(GroupedWhole(1234567), "1,234,567");
  EXPECT_EQ(MegabytesOneDecimal(0), "0.0");
  EXPECT_EQ(MegabytesOneDecimal(1048575), "1.0");
  EXPECT_EQ(MegabytesOneDecimal(99 * 1024), "0.1");
  EXPECT_EQ(MegabytesOneDecimal(2048ull * 1048576 * 1000), "2,048,000.0");
}

}  // namespace
}  // namespace pelvar
