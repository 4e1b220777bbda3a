/*
 * Checks that a backup and a restore do not run at the same time. What the user starts by hand is
 * refused with a sentence to show; a scheduled run that falls into a restore is kept instead. The
 * scheduler offers its run to KeepUntilRestoreEnds through a hook, and RestoreEnds hands a kept
 * run back for the caller to start. Both ends share one OneAtATime object.
 */
#include "engine/base/one_at_a_time.h"

#include <gtest/gtest.h>

#include "engine/schedule/calendar_minute.h"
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

TEST(OneAtATime, EachRefusesWhileTheOtherGoesOn) {
  struct Case {
    const char* name;
    bool backup, restore;
    std::string refusalOfRestore, refusalOfBackup;
  } cases[] = {
      {"nothing goes on", false, false, "", ""},
      {"a backup runs", true, false, "A backup is running; restore when it has finished.", ""},
      {"a restore runs", false, true, "", "A restore is running; back up when it has finished."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneAtATime now;
    // Holds a reference to `c`, which outlives `now` because `now` is made anew inside the loop
    // body.
    now.SetBackupRunning([&c] { return c.backup; });
    if (c.restore) now.RestoreBegins();
    EXPECT_EQ(now.RefusalOfRestore(), c.refusalOfRestore);
    EXPECT_EQ(now.RefusalOfBackupByHand(), c.refusalOfBackup);
  }
  OneAtATime unwired;  // before the run exists
  EXPECT_EQ(unwired.RefusalOfRestore(), "");
}

// The scheduler at 07:30 every day, with the restore window's one-at-a-time state.
struct Sim {
  JobValues values;
  fakes::FakeFileSystem fs;
  fakes::FakeProfile profile{fs};
  ScheduleRecord record{profile, fs};
  fakes::FakeTrayNotice notice;
  fakes::FakeJobViews controls{values};
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  OneAtATime now;
  std::vector<long long> runs;  // the minute each run started
  // The last hook offers the run to `now`, which keeps it while a restore goes on. The two null
  // hooks have no part here, and the scheduler has to work without them.
  Scheduler scheduler{controls.Views(), values, clock, prompter, view,
                      RunHooks{[this](const BackupJob&) { runs.push_back(MinuteNumber(clock.now)); },
                               nullptr, nullptr,
                               [this](std::function<void()> run) { return now.KeepUntilRestoreEnds(std::move(run)); }},
                      record, notice};
  // Starts one minute before the occurrence and without a record file, so StartUp itself has
  // nothing to catch up. The directories and the time are set first because StartUp uses them.
  Sim() {
    values.windowsDir = values.dataDir = "C:\\WINDOWS\\";
    values.alwaysAtTime = TimeOfDay::Parse("07:30");
    At(7, 29);
    scheduler.StartUp();
  }
  // The weekday is given by hand and has to fit the date: 14 December 2026 is a Monday, 2.
  void At(int hour, int minute) { clock.now = DateTime{2026, 12, 14, hour, minute, 0, 2}; }
};

TEST(OneAtATime, AScheduledRunDuringARestoreWaitsAndRunsOnceWhenItEnds) {
  Sim sim;
  sim.now.RestoreBegins();
  sim.At(7, 30);
  sim.scheduler.Tick();
  sim.At(7, 31);
  sim.scheduler.Tick();  // a later tick during the restore starts nothing either
  EXPECT_TRUE(sim.runs.empty());
  EXPECT_TRUE(sim.view.captions.empty());

  sim.At(7, 45);
  // RestoreEnds only returns the kept run; nothing starts until the caller calls it.
  std::function<void()> waiting = sim.now.RestoreEnds();
  ASSERT_TRUE(waiting);
  waiting();
  // The run carries the minute it really started, 07:45, not the 07:30 it was due. Its captions
  // appear only now too, so they belong to the work that was kept.
  EXPECT_EQ(sim.runs, std::vector<long long>{MinuteNumber(sim.clock.now)});
  EXPECT_EQ(sim.view.captions, (std::vector<std::string>{"Doing the Backup...", "Auto Backup"}));
  EXPECT_FALSE(sim.now.RestoreEnds());  // it waited once
  // The next tick must not take 07:30 for a missed occurrence and run it a second time.
  sim.At(7, 46);
  sim.scheduler.Tick();
  EXPECT_EQ(sim.runs.size(), 1u);
}

TEST(OneAtATime, WithoutARestoreTheScheduledRunStartsAtOnce) {
  Sim sim;
  sim.At(7, 30);
  sim.scheduler.Tick();
  EXPECT_EQ(sim.runs.size(), 1u);
  EXPECT_FALSE(sim.now.RestoreEnds());
}

}  // namespace
}  // namespace pelvar
