// A scheduled run that met trouble: it tells once, the tip and the Progress
// tab keep saying it until a run copies everything, and one that could not
// reach its destination stays due and is tried again.
#include <gtest/gtest.h>

#include <deque>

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

const char* const kRecord = "C:\\WINDOWS\\Vuvuver Schedule.ini";
// Monday 14 December 2026, 00:00.
const long long kMonday = MinuteNumber(DateTime{2026, 12, 14, 0, 0, 0, 2});
// Written the way the fake notice lists a balloon: the title, " / ", then the text. The standing
// text and the recorded trouble lack the title, so the tests put the 16 characters of "Pelvar
// Backup / " in front of them, or cut them off here with substr(16).
const std::string kAway =
    "Pelvar Backup / The backup of 03:00 did not run: the destination D:\\Backup\\ is not available. It will "
    "run as soon as it is back.";

RunTrouble Away() {
  RunTrouble t;
  t.stop = NumberedError(kPathNotFound);
  t.stopTrouble = Trouble::kDestinationAway;
  return t;
}

// Leaves stop and stopTrouble untouched: such a run reached its destination and only passed over
// some files. The names count up from mail0.pst, which is the one the messages quote.
RunTrouble Skipped(int files) {
  RunTrouble t;
  for (int i = 0; i < files; ++i)
    t.skipped.push_back({"C:\\Users\\me\\mail" + std::to_string(i) + ".pst", NumberedError(kPermissionDenied)});
  return t;
}

// The scheduler over a program that keeps its record in C:\WINDOWS; each
// run meets the next of `outcomes` (none: it copies everything).
class TroubleSim {
 public:
  // The default record ends with Sunday's 03:00, the day before kMonday, so Monday 03:00 is the
  // first occurrence still to come. An empty string adds no file at all, which is a first start.
  explicit TroubleSim(const std::string& record = "[Schedule]\r\nOccurrence=2026-12-13 03:00\r\n") {
    values.windowsDir = values.dataDir = "C:\\WINDOWS\\";
    values.destinationDir = "D:\\Backup";
    values.alwaysAtTime = TimeOfDay::Parse("03:00");
    if (!record.empty()) fs.AddFile(kRecord, record);
  }

  // Moves now_ and the clock together, since Run stamps from the one and the scheduler reads the
  // other. Minute 0 is Monday 00:00 and 1440 is Tuesday 00:00; set it before StartUp, which looks
  // at the clock.
  void SetNow(long long minuteOfMonday) {
    now_ = minuteOfMonday;
    clock.now = FromMinuteNumber(kMonday + minuteOfMonday);
  }
  // One tick a minute from now to `end`, as the window's timer gives them.
  void TickUntil(long long end) {
    // The tick at `end` is included, and the clock stops one minute past it: TickUntil(3 * 60 +
    // 14) leaves 03:15 set but not ticked, and the next call begins with that tick.
    for (; now_ <= end; SetNow(now_ + 1)) scheduler.Tick();
  }
  std::string Occurrence() { return profile.Read(kRecord, "Schedule", "Occurrence"); }
  std::string RecordedTrouble() { return profile.Read(kRecord, "Last run", "Trouble"); }

  JobValues values;
  fakes::FakeFileSystem fs;
  fakes::FakeProfile profile{fs};
  ScheduleRecord record{profile, fs};
  fakes::FakeTrayNotice notice;
  fakes::FakeJobViews controls{values};
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  std::deque<RunTrouble> outcomes;
  std::vector<std::string> runs;  // "Mon 03:00"
  // The standing text at the start of each run, under the same index as `runs`.
  std::vector<std::string> standingAtRun;
  RunTrouble last;
  // Declared after what its initializer uses, because members are built in the order of
  // declaration and controls.Views() is called right here. The hooks start a run, say that no run
  // by hand is in progress, and hand over the trouble of the run that has just ended.
  Scheduler scheduler{controls.Views(), values, clock, prompter, view,
                      RunHooks{[this](const BackupJob&) { Run(); }, [] { return false; }, [this] { return last; }},
                      record, notice};

 private:
  // Notes the standing text before the outcome is chosen, so it shows what the user saw while the
  // run was starting. The scheduler asks for `last` through its third hook after this returns.
  void Run() {
    // Three names cover minutes 0 to 4319, so a test has to end before Thursday. Minute 1620 gives
    // days[1] and 180 minutes, which is "Tue 03:00".
    const char* days[] = {"Mon", "Tue", "Wed"};
    runs.push_back(std::string(days[now_ / 1440]) + " " + TimeOfDay::FromMinutes(now_ % 1440).Text());
    standingAtRun.push_back(notice.standing);
    last = outcomes.empty() ? RunTrouble{} : outcomes.front();
    if (!outcomes.empty()) outcomes.pop_front();
  }
  long long now_ = 0;
};

TEST(DueRun, ARunThatCouldNotReachItsDestinationIsTriedAgainUntilItRuns) {
  struct Case {
    const char* name;
    // After the failed run of 03:00 (and its failed first retry at 03:15).
    std::function<void(TroubleSim&)> retry;
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {"a drive arrives", [](TroubleSim& s) { s.scheduler.DriveArrived(); }, {"Mon 03:00", "Mon 03:15", "Mon 03:20"}},
      {"15 minutes more", [](TroubleSim& s) { s.TickUntil(3 * 60 + 40); }, {"Mon 03:00", "Mon 03:15", "Mon 03:30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TroubleSim sim;
    // Used up by the runs of 03:00 and 03:15. The third run finds the queue empty and copies
    // everything, whichever way it was started.
    sim.outcomes = {Away(), Away()};
    sim.SetNow(2 * 60 + 50);
    sim.scheduler.StartUp();
    sim.TickUntil(3 * 60 + 14);
    EXPECT_EQ(sim.runs, std::vector<std::string>{"Mon 03:00"}) << "no retry before 15 minutes";
    EXPECT_TRUE(sim.prompter.shown.empty());
    EXPECT_EQ(sim.notice.balloons, std::vector<std::string>{kAway});
    EXPECT_EQ("Pelvar Backup / " + sim.notice.standing, kAway) << "the tip and the Progress tab";
    EXPECT_EQ(sim.Occurrence(), "2026-12-13 03:00") << "the record is not moved on";
    EXPECT_EQ("Pelvar Backup / " + sim.RecordedTrouble(), kAway);
    // Ticks 03:15, where the second failure happens, and leaves the clock at 03:20. That is why
    // the drive case runs at 03:20 at once, while the waiting case runs at 03:30, 15 minutes after
    // the last attempt.
    sim.TickUntil(3 * 60 + 19);
    EXPECT_EQ(sim.notice.balloons.size(), 1u) << "the repeats are quiet";
    EXPECT_TRUE(sim.scheduler.RunDue());

    c.retry(sim);

    EXPECT_EQ(sim.runs, c.runs);
    EXPECT_FALSE(sim.scheduler.RunDue());
    EXPECT_EQ(sim.Occurrence(), "2026-12-14 03:00");
    EXPECT_EQ(sim.notice.standing, "");
    EXPECT_EQ(sim.RecordedTrouble(), "");
    // Once the run has succeeded, neither trigger may start another: a drive arriving and an hour
    // and a half of ticks both find nothing due.
    sim.scheduler.DriveArrived();
    sim.TickUntil(5 * 60);
    EXPECT_EQ(sim.runs, c.runs) << "nothing due any more";
  }
}

TEST(DueRun, TheNextStartTimeStandsForTheRunStillDue) {
  TroubleSim sim;
  // More failures than the 97 runs this test expects, so no run succeeds by finding the queue
  // empty.
  for (int i = 0; i < 200; ++i) sim.outcomes.push_back(Away());
  sim.SetNow(2 * 60 + 59);
  sim.scheduler.StartUp();
  sim.TickUntil(1440 + 3 * 60 + 5);
  // Every 15 minutes up to the next start, which is one run, not two.
  ASSERT_EQ(sim.runs.size(), 1u + 95u + 1u);
  // A day has 96 steps of 15 minutes, and the last of them lands on Tuesday 03:00 itself. That
  // leaves 95 repeats, from Mon 03:15 to Tue 02:45, before the new start takes over.
  EXPECT_EQ(sim.runs[sim.runs.size() - 2], "Tue 02:45");
  EXPECT_EQ(sim.runs.back(), "Tue 03:00");
  // Told once a day: the repeats are quiet, the next start tells again.
  EXPECT_EQ(sim.notice.balloons, (std::vector<std::string>{kAway, kAway}));
  // Still Sunday's, although two starts have passed: the record moves on only with a run that
  // reached its destination.
  EXPECT_EQ(sim.Occurrence(), "2026-12-13 03:00");
  EXPECT_TRUE(sim.scheduler.RunDue());
}

TEST(DueRun, ARestartFindsTheRunStillDueAndTheTroubleStillStanding) {
  TroubleSim first;
  first.outcomes = {Away()};
  first.SetNow(2 * 60 + 59);
  first.scheduler.StartUp();
  first.TickUntil(3 * 60 + 1);

  // Only the record file passes from one program to the next, so whatever the second knows about
  // the failed run was read from it.
  TroubleSim second(first.fs.Content(kRecord));
  second.SetNow(9 * 60);
  second.scheduler.StartUp();
  EXPECT_EQ(second.runs, std::vector<std::string>{"Mon 09:00"}) << "caught up as missed";
  // Stops the test before index 0 is read from an empty list.
  ASSERT_EQ(second.standingAtRun.size(), 1u);
  EXPECT_EQ("Pelvar Backup / " + second.standingAtRun[0], kAway) << "shown from the record at start-up";
  EXPECT_EQ(second.notice.standing, "");
  EXPECT_EQ(second.Occurrence(), "2026-12-14 03:00");
}

TEST(DueRun, SkippedFilesAreToldAndStandUntilARunCopiesEverything) {
  TroubleSim sim;
  // Only the first run has trouble. A wrong retry would copy everything and clear the text, so it
  // would show in `runs` and in the standing text alike.
  sim.outcomes = {Skipped(2)};
  sim.SetNow(2 * 60 + 59);
  sim.scheduler.StartUp();
  sim.TickUntil(3 * 60 + 30);
  const std::string told =
      "The backup of 03:00 did not copy 2 files (the first: C:\\Users\\me\\mail0.pst, in use by another "
      "program). The log lists them.";
  EXPECT_EQ(sim.runs, std::vector<std::string>{"Mon 03:00"}) << "a run that reached its destination is not due";
  EXPECT_EQ(sim.notice.balloons, std::vector<std::string>{"Pelvar Backup / " + told});
  EXPECT_EQ(sim.notice.standing, told);
  EXPECT_EQ(sim.Occurrence(), "2026-12-14 03:00");

  // With one skipped file this run would have its own wording, so the unchanged text for 2 files
  // shows that it was not replaced.
  sim.scheduler.RunByHandEnded(Skipped(1));
  EXPECT_EQ(sim.notice.standing, told) << "a run that did not copy everything changes nothing";
  sim.scheduler.RunByHandEnded(RunTrouble{});
  EXPECT_EQ(sim.notice.standing, "");
  EXPECT_EQ(sim.RecordedTrouble(), "");
}

TEST(TroubleText, SaysWhatTheRunDidNotDo) {
  RunTrouble full;
  full.stop = NumberedError(kDiskFull);
  full.stopTrouble = Trouble::kDestinationRefuses;
  RunTrouble denied = Skipped(1);
  // The same single file with another error: kPermissionDenied is worded as a file in use by
  // another program, kPathFileAccess with its number and description. One file also changes the
  // sentence, which drops "the first:" and ends in "lists it".
  denied.skipped[0].error = NumberedError(kPathFileAccess);
  const std::pair<RunTrouble, std::string> cases[] = {
      {Away(), kAway.substr(16)},
      {Skipped(2), "The backup of 03:00 did not copy 2 files (the first: C:\\Users\\me\\mail0.pst, in use by another "
                   "program). The log lists them."},
      {denied, "The backup of 03:00 did not copy 1 file (C:\\Users\\me\\mail0.pst, error 75 - Path/File access "
               "error). The log lists it."},
      {full, "The backup of 03:00 stopped: the destination D:\\Backup\\ could not be written (error 61 - Disk "
             "full). The log tells more."},
      {RunTrouble{}, ""},
  };
  for (const auto& [trouble, text] : cases) EXPECT_EQ(TroubleText(trouble, "03:00", "D:\\Backup\\"), text);
}

}  // namespace
}  // namespace pelvar
