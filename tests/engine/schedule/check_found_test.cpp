// Damage a check found is told in one balloon, stands in the tip (kept
// across a restart by the record) beside what the last run left, and goes
// with the next run that copies everything, which mends it.
#include <gtest/gtest.h>

#include "engine/schedule/scheduler.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_job_views.h"
#include "tests/fakes/fake_profile.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/fake_tray_notice.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

const char* const kRecord = "C:\\WINDOWS\\Vuvuver Schedule.ini";
const std::string kFound =
    "The check of D:\\Backup\\ found 2 damaged copies (the first: C:\\Users\\me\\report.docx). The next backup copies "
    "them again.";

struct Program {
  Program() {
    values.windowsDir = values.dataDir = "C:\\WINDOWS\\";
    values.destinationDir = "D:\\Backup";
    clock.now = DateTime{2026, 12, 17, 3, 30, 0, 5};
    fs.AddDir("C:\\WINDOWS");
  }
  JobValues values;
  fakes::FakeFileSystem fs;
  fakes::FakeProfile profile{fs};
  ScheduleRecord record{profile, fs};
  fakes::FakeTrayNotice notice;
  fakes::FakeJobViews controls{values};
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  RunTrouble last;
  Scheduler scheduler{controls.Views(), values, clock, prompter, view,
                      RunHooks{[](const BackupJob&) {}, [] { return false; }, [this] { return last; }}, record, notice};
};

TEST(CheckFound, ToldOnceStandsAcrossARestartAndGoesWithTheRunThatMendsIt) {
  Program first;
  first.scheduler.StartUp();
  first.scheduler.CheckFound(kFound);
  EXPECT_EQ(first.notice.balloons, std::vector<std::string>{"Pelvar Backup / " + kFound});
  EXPECT_EQ(first.notice.standing, kFound);
  // The same told again by a later share is not added twice.
  first.scheduler.CheckFound(kFound);
  EXPECT_EQ(first.notice.standing, kFound);
  // Nothing new: no balloon.
  first.scheduler.CheckFound("");
  EXPECT_EQ(first.notice.balloons.size(), 2u);

  Program restarted;
  restarted.fs = first.fs;
  restarted.scheduler.StartUp();
  EXPECT_EQ(restarted.notice.standing, kFound);
  EXPECT_TRUE(restarted.notice.balloons.empty());
  restarted.scheduler.RunByHandEnded(RunTrouble{});
  EXPECT_EQ(restarted.notice.standing, "");
}

}  // namespace
}  // namespace pelvar
