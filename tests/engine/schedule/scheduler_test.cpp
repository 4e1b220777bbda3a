/*
 * Drives the scheduler through simulated weeks and checks when it starts a backup, what it shows
 * and what it records. A test sets the job values and the window's controls, moves the clock with
 * SetNow and calls Tick, Resume, Saved or StartUp; the scheduler answers through its run hook,
 * which notes the time and the job and lets the run take its minutes. The Scheduler tests only
 * tick. The SchedulerCatchUp tests call StartUp first, because that loads the record which missed
 * occurrences are measured against.
 */
#include "engine/schedule/scheduler.h"

#include <gtest/gtest.h>

#include "engine/schedule/calendar_minute.h"
#include "engine/base/numbered_error.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_job_views.h"
#include "tests/fakes/fake_profile.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/fake_tray_notice.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeClock;
using fakes::FakeFileSystem;
using fakes::FakeJobViews;
using fakes::FakeProfile;
using fakes::FakeRunView;
using fakes::FakeTrayNotice;
using fakes::ScriptedPrompter;
using Runs = std::vector<std::string>;

// Counts from 0 for Sunday, one less than the weekday numbers of the controls: kDays[1] is "Mon",
// while weekdays[2] is Monday.
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Minutes since a Sunday 00:00, from text such as "Mon 07:30".
int At(const std::string& text) {
  // "Mon 07:30" gives 1 * 1440 + 7 * 60 + 30 = 1890. The text has to begin with one of kDays,
  // since only a match ends the search, and the hour and minute need two digits each because they
  // are read from fixed positions.
  int day = 0;
  while (text.compare(0, 3, kDays[day]) != 0) ++day;
  return day * 1440 + std::stoi(text.substr(4, 2)) * 60 + std::stoi(text.substr(7, 2));
}

TimeOfDay T(const char* text) { return TimeOfDay::Parse(text); }

// Sunday 13 December 2026, 00:00: "Sun 00:00" of the simulated weeks.
const long long kSunday = MinuteNumber(DateTime{2026, 12, 13, 0, 0, 0, 1});

// The window's timer driving the scheduler over simulated days. The timer
// fires every 59 s, so every minute sees a tick, and the minute in which a
// run returns sees another one right after it.
class ScheduleSim {
 public:
  JobValues values = WithWindowsDir();
  FakeFileSystem fs;
  FakeProfile profile{fs};
  ScheduleRecord record{profile, fs};
  FakeTrayNotice notice;
  FakeJobViews controls{values};
  FakeClock clock;
  ScriptedPrompter prompter;
  FakeRunView view;
  Runs runs;
  // The job each run was given, under the same index as `runs`.
  std::vector<BackupJob> jobs;
  // How long a run takes on the simulated clock. With 0 it returns within the minute it started
  // in.
  int runMinutes = 0;
  bool manualRunInProgress = false;
  // Called in the middle of a run. It may look at the window, move the clock, tick again or throw,
  // as the tests below do.
  std::function<void()> duringRun;
  // Comes after the members its initializer uses, as they are built in this order. The third hook,
  // which would report a run's trouble, is null, so a run counts as complete unless it throws.
  Scheduler scheduler{controls.Views(), values, clock, prompter, view,
                      RunHooks{[this](const BackupJob& job) { Run(job); },
                               [this] { return manualRunInProgress; }, nullptr},
                      record, notice};

  // `minute` may go beyond one week; the clock then simply shows the later date.
  void SetNow(int minute) {
    now_ = minute;
    clock.now = FromMinuteNumber(kSunday + minute);
  }
  // Wraps after seven days, so minute 10080 reads "Sun 00:00" again. A test running longer than a
  // week cannot tell the weeks apart by this text.
  std::string Stamp() const {
    return std::string(kDays[(now_ / 1440) % 7]) + " " + TimeOfDay::FromMinutes(now_ % 1440).Text();
  }
  // Stops before `end`, so a run due exactly at `end` is not started.
  void TickUntil(int end) {
    while (now_ < end) {
      size_t before = runs.size();
      scheduler.Tick();
      // A minute in which a run started is not stepped over: Run has already moved the clock by
      // runMinutes, and the minute it returned in gets its own tick. That second tick is what
      // shows up an occurrence being run twice.
      if (runs.size() == before) SetNow(now_ + 1);
      // With runMinutes 0 a scheduler that ran on each tick would hold the clock still, and the
      // loop would not end by itself.
      if (runs.size() > 10000) FAIL() << "runs without end";
    }
  }

 private:
  static JobValues WithWindowsDir() {
    JobValues v;
    v.windowsDir = "C:\\WINDOWS\\";
    v.dataDir = v.windowsDir;
    return v;
  }
  // Takes the stamp before anything else, so `runs` holds the time a run started and not the time
  // it ended.
  void Run(const BackupJob& job) {
    runs.push_back(Stamp());
    jobs.push_back(job);
    if (duringRun) duringRun();
    // Adds to wherever duringRun has left the clock. When duringRun throws, this step is skipped,
    // so a failing test has to move the clock itself.
    SetNow(now_ + runMinutes);
  }
  int now_ = 0;
};

TEST(Scheduler, RunsWhenTheScheduleSaysSo) {
  struct Case {
    const char* name;
    bool orEach;
    TimeOfDay alwaysAt, interval;
    bool daily;
    std::vector<int> weekdays;
    const char* start;
    // With 02:00 from Mon 10:30 the first target is 12:30. That run ends at 12:31, which makes the
    // next target 14:31, and then 16:32. The target is a time of day: from 08:00 with 01:00 it is
    // 09:00, so a start at 10:30 waits for 09:00 of the next day.
    const char* lastRun;  // the interval's origin, "" for the start minute
    const char* end;
    int runMinutes;
    Runs expected;
  };
  // Monday to Friday. In the weekend case the run of Fri 23:31 sets the next target to 00:31;
  // Saturday's and Sunday's fall on days that are not ticked, and Monday's is the first to run.
  const std::vector<int> monToFri = {2, 3, 4, 5, 6};
  const Case cases[] = {
      {"interval counted from start-up, then from each run's end", true, {}, T("02:00"), true, {},
       "Mon 10:30", "", "Mon 17:00", 1, {"Mon 12:30", "Mon 14:31", "Mon 16:32"}},
      {"interval count wraps at midnight", true, {}, T("01:00"), true, {},
       "Mon 23:30", "", "Tue 02:00", 0, {"Tue 00:30", "Tue 01:30"}},
      {"start time 00:00 is unset", false, T("00:00"), {}, true, {}, "Mon 23:00", "", "Tue 01:00", 0, {}},
      {"start time 00:00 is unset with an interval typed", false, T("00:00"), T("01:00"), true, {},
       "Mon 23:00", "", "Tue 01:00", 0, {}},
      {"an interval may end at midnight", true, {}, T("01:00"), true, {},
       "Mon 23:00", "", "Tue 00:30", 0, {"Tue 00:00"}},
      {"no catch-up of a target already passed", true, {}, T("01:00"), true, {},
       "Mon 10:30", "Mon 08:00", "Tue 10:00", 0, {"Tue 09:00"}},
      {"always at, daily, once a day", false, T("07:30"), {}, true, {},
       "Mon 00:00", "", "Wed 00:00", 0, {"Mon 07:30", "Tue 07:30"}},
      {"always at, a run longer than a minute", false, T("07:30"), {}, true, {},
       "Mon 07:00", "", "Mon 08:00", 5, {"Mon 07:30"}},
      {"always at on the ticked weekdays only", false, T("07:30"), {}, false, {2, 4},
       "Sun 00:00", "", "Sun 00:00", 0, {"Mon 07:30", "Wed 07:30"}},
      {"or each on the ticked weekdays only", true, {}, T("06:00"), false, {2, 4},
       "Sun 00:00", "", "Fri 00:00", 0,
       {"Mon 06:00", "Mon 12:00", "Mon 18:00", "Wed 00:00", "Wed 06:00", "Wed 12:00", "Wed 18:00"}},
      {"Friday night to Monday", true, {}, T("01:00"), false, monToFri,
       "Fri 23:00", "Fri 22:31", "Mon 01:00", 0, {"Fri 23:31", "Mon 00:31"}},
      {"neither Daily nor a weekday: never", false, T("07:30"), T("01:00"), false, {},
       "Sun 00:00", "", "Sat 23:59", 0, {}},
      {"or each selected ignores the start time", true, T("07:30"), T("05:00"), true, {},
       "Mon 07:00", "", "Mon 09:00", 0, {}},
      {"always at selected ignores the interval", false, {}, T("00:30"), true, {},
       "Mon 07:00", "", "Mon 09:00", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleSim sim;
    if (c.orEach) sim.controls.SelectOrEach();
    sim.values.alwaysAtTime = c.alwaysAt;
    sim.values.intervalTime = c.interval;
    sim.controls.daily = c.daily;
    for (int day : c.weekdays) sim.controls.weekdays[day] = true;
    int start = At(c.start), end = At(c.end);
    // An end that is not after the start belongs to the following week, so "Sun 00:00" to "Sun
    // 00:00" covers seven whole days.
    if (end <= start) end += 7 * 1440;
    sim.SetNow(start);
    // Only the time of day is kept as the interval's origin, hence the remainder after whole days.
    sim.values.lastRunTime = TimeOfDay::FromMinutes(At(*c.lastRun ? c.lastRun : c.start) % 1440);
    sim.runMinutes = c.runMinutes;
    sim.TickUntil(end);
    EXPECT_EQ(sim.runs, c.expected);
    EXPECT_TRUE(sim.prompter.shown.empty());
  }
}

TEST(Scheduler, AlwaysAtStartsOneRunPerMinuteEvenWithASecondTick) {
  ScheduleSim sim;
  sim.values.alwaysAtTime = T("07:30");
  sim.SetNow(At("Mon 07:30"));
  sim.scheduler.Tick();
  sim.scheduler.Tick();  // the same minute: the run came back within it
  EXPECT_EQ(sim.runs, Runs{"Mon 07:30"});
  // The same time one day later has to run, so it is not enough to remember only the time of the
  // last run.
  sim.SetNow(At("Tue 07:30"));
  sim.scheduler.Tick();
  EXPECT_EQ(sim.runs, (Runs{"Mon 07:30", "Tue 07:30"}));
}

TEST(Scheduler, ScheduledRunShowsItsCaptionsAndMovesTheIntervalOrigin) {
  ScheduleSim sim;
  sim.controls.SelectOrEach();
  sim.values.intervalTime = T("02:00");
  sim.values.lastRunTime = T("10:30");
  sim.runMinutes = 3;
  std::vector<std::string> captionsDuringRun;
  int repaintsDuringRun = -1;
  // Copies the window's state from inside the run, because by the time Tick returns the caption
  // has changed again.
  sim.duringRun = [&] {
    captionsDuringRun = sim.view.captions;
    repaintsDuringRun = sim.view.repaints;
  };
  // Exactly two hours after the origin of 10:30, so this tick is the due one.
  sim.SetNow(At("Mon 12:30"));
  sim.scheduler.Tick();
  EXPECT_EQ(captionsDuringRun, std::vector<std::string>{"Doing the Backup..."});
  // One repaint before the run starts: the new caption has to be drawn while the window is still
  // free to do so.
  EXPECT_EQ(repaintsDuringRun, 1);
  EXPECT_EQ(sim.view.captions, (std::vector<std::string>{"Doing the Backup...", "Auto Backup"}));
  EXPECT_EQ(sim.view.repaints, 2);
  // The interval counts from the end of the run: started at 12:30, it took 3 minutes.
  EXPECT_EQ(sim.values.lastRunTime, T("12:33"));
}

TEST(Scheduler, RunGetsTheLiveJobOfThisTick) {
  ScheduleSim sim;
  sim.values.alwaysAtTime = T("08:00");
  sim.values.destinationDir = "D:\\Backup";
  sim.controls.selection.AddEntry("C:\\Docs\\*.*");
  sim.controls.incremental = true;
  sim.controls.saveLog = false;
  sim.SetNow(At("Mon 07:59"));
  sim.scheduler.Tick();
  // Changed in the window, not saved: the next tick sees it.
  sim.values.alwaysAtTime = T("08:01");
  // This was the due minute until the start time changed. Nothing may run, since each tick reads
  // the values afresh.
  sim.SetNow(At("Mon 08:00"));
  sim.scheduler.Tick();
  EXPECT_TRUE(sim.runs.empty());
  sim.controls.selection.AddEntry("C:\\b.txt");
  sim.SetNow(At("Mon 08:01"));
  sim.scheduler.Tick();
  ASSERT_EQ(sim.jobs.size(), 1u);
  const BackupJob& job = sim.jobs[0];
  // In the order the selection lists them, which here is not the order of adding.
  EXPECT_EQ(job.entries, (std::vector<std::string>{"C:\\b.txt", "C:\\Docs\\*.*"}));
  EXPECT_EQ(job.destinationDir, "D:\\Backup");
  EXPECT_TRUE(job.incremental);
  EXPECT_FALSE(job.saveLog);
  EXPECT_EQ(job.alwaysAtTime, T("08:01"));
}

TEST(Scheduler, TickDuringARunStartsNothing) {
  ScheduleSim sim;
  sim.controls.SelectOrEach();
  sim.values.intervalTime = T("00:01");
  sim.values.lastRunTime = T("09:59");
  // The run lets events through; the timer ticks in the middle of it, at a due minute.
  sim.duringRun = [&] {
    // This tick happens inside the run that the outer Tick has started and not yet returned from.
    sim.SetNow(At("Mon 10:01"));
    sim.scheduler.Tick();
  };
  sim.SetNow(At("Mon 10:00"));
  sim.scheduler.Tick();
  EXPECT_EQ(sim.runs, Runs{"Mon 10:00"});
  // One pair of captions: a nested run would have added a second.
  EXPECT_EQ(sim.view.captions, (std::vector<std::string>{"Doing the Backup...", "Auto Backup"}));

  // A run started by hand is in progress: nothing starts, nothing changes.
  ScheduleSim manual;
  manual.values.alwaysAtTime = T("07:30");
  manual.manualRunInProgress = true;
  manual.SetNow(At("Mon 07:30"));
  manual.scheduler.Tick();
  EXPECT_TRUE(manual.runs.empty());
  EXPECT_TRUE(manual.view.captions.empty());
}

TEST(Scheduler, FailuresOtherThanTypeMismatchAreShown) {
  struct Case { int number; std::vector<std::string> messages; };
  for (const Case& c : {Case{kTypeMismatch, {}}, Case{kDiskNotReady, {"71\nDisk not ready"}}}) {
    ScheduleSim sim;
    sim.values.alwaysAtTime = T("07:30");
    sim.values.lastRunTime = T("06:00");
    sim.runMinutes = 2;
    sim.duringRun = [&] {
      // The run leaves the busy pointer set when it throws, so clearing it falls to the scheduler.
      sim.view.SetBusyPointer(true);
      // Moves the clock by hand, as the throw skips the step of runMinutes. The expected end is
      // therefore 07:31 and not 07:32 or 07:33.
      sim.SetNow(At("Mon 07:31"));
      throw NumberedError(c.number);
    };
    sim.SetNow(At("Mon 07:30"));
    sim.scheduler.Tick();
    // A type mismatch ends the run without a word; another failure shows its number, a line break
    // and its text.
    EXPECT_EQ(sim.prompter.Texts(), c.messages);
    // A failed run still ends cleanly.
    EXPECT_EQ(sim.view.captions, (std::vector<std::string>{"Doing the Backup...", "Auto Backup"}));
    EXPECT_FALSE(sim.view.busy);
    // A failed run moves the interval's origin as well, so the same target is not taken up again
    // at once.
    EXPECT_EQ(sim.values.lastRunTime, T("07:31"));
    for (const auto& m : sim.prompter.shown) {
      EXPECT_EQ(m.icon, Icon::kNone);
      EXPECT_EQ(m.buttons, Buttons::kOk);
    }
    // The next day's run still starts.
    sim.duringRun = nullptr;
    sim.SetNow(At("Tue 07:30"));
    sim.scheduler.Tick();
    EXPECT_EQ(sim.runs, (Runs{"Mon 07:30", "Tue 07:30"}));
  }
}

// The record file as the program finds it at start-up.
void WriteRecord(ScheduleSim& sim, const std::string& content) {
  sim.fs.AddFile("C:\\WINDOWS\\Vuvuver Schedule.ini", content);
}
// Reads the file and not the scheduler's own state, so it tells what the next start would find.
std::string RecordedOccurrence(ScheduleSim& sim) {
  return sim.profile.Read("C:\\WINDOWS\\Vuvuver Schedule.ini", "Schedule", "Occurrence");
}

// Ticks at `from`, then the computer sleeps; at `to` the next tick or the
// resume notice arrives.
TEST(SchedulerCatchUp, AnOccurrenceInAGapRunsOnceWithABalloon) {
  // A tick after a sleep and the system's resume notice both have to find the gap, and whichever
  // comes second must not run the occurrence again.
  enum class Wake { kTick, kResume };
  struct Case {
    const char* name;
    bool orEach;
    TimeOfDay alwaysAt;
    bool daily;
    std::vector<int> weekdays;
    const char* from;
    const char* to;
    Wake wake;
    Runs expected;
    std::vector<std::string> balloons;
  };
  // The balloon names the time that was missed, not the time of the catch-up. Where no balloon is
  // expected although a run is, the run started in its own minute.
  const std::string missedMonday = "Pelvar Backup / Running the backup missed at 07:30 on 12/14/2026.";
  const Case cases[] = {
      {"one occurrence, daily", false, T("07:30"), true, {}, "Mon 07:00", "Mon 09:00", Wake::kTick,
       {"Mon 09:00"}, {missedMonday}},
      {"one occurrence, the resume notice", false, T("07:30"), true, {}, "Mon 07:00", "Mon 09:00",
       Wake::kResume, {"Mon 09:00"}, {missedMonday}},
      {"three occurrences run once, for the latest", false, T("07:30"), true, {}, "Sat 22:00", "Tue 08:00",
       Wake::kTick, {"Tue 08:00"},
       {"Pelvar Backup / Running the backup missed at 07:30 on 12/22/2026."}},
      {"a ticked weekday inside the gap", false, T("07:30"), false, {2}, "Sun 07:00", "Wed 09:00",
       Wake::kTick, {"Wed 09:00"}, {missedMonday}},
      {"only days that are not ticked", false, T("07:30"), false, {2, 4}, "Mon 08:00", "Tue 23:00",
       Wake::kTick, {}, {}},
      {"neither Daily nor a weekday", false, T("07:30"), false, {}, "Sun 00:00", "Sat 00:00",
       Wake::kTick, {}, {}},
      {"start time unset", false, T("00:00"), true, {}, "Mon 23:00", "Tue 02:00", Wake::kResume, {}, {}},
      {"or each never catches up", true, T("07:30"), true, {}, "Mon 07:00", "Mon 09:00", Wake::kTick, {}, {}},
      {"no gap: the resume notice runs nothing", false, T("07:30"), true, {}, "Mon 07:29", "Mon 07:31",
       Wake::kResume, {}, {}},
      {"gap after the occurrence", false, T("07:30"), true, {}, "Mon 07:31", "Mon 09:00", Wake::kTick, {}, {}},
      {"a gap ending at the occurrence runs it as its minute does", false, T("07:30"), true, {},
       "Mon 06:00", "Mon 07:30", Wake::kTick, {"Mon 07:30"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleSim sim;
    if (c.orEach) sim.controls.SelectOrEach();
    sim.values.alwaysAtTime = c.alwaysAt;
    // Counted from Mon 07:00 this makes 12:00, so the "or each" case has no interval due by 09:00
    // and a run there could only be a wrong catch-up.
    sim.values.intervalTime = T("05:00");
    sim.controls.daily = c.daily;
    for (int day : c.weekdays) sim.controls.weekdays[day] = true;
    int from = At(c.from), to = At(c.to);
    // "Sat 22:00" to "Tue 08:00" ends on Tuesday 22 December. Three starts lie between, on the
    // 20th, 21st and 22nd, and the one run names the last.
    if (to <= from) to += 7 * 1440;
    sim.SetNow(from);
    sim.values.lastRunTime = TimeOfDay::FromMinutes(from % 1440);
    sim.scheduler.StartUp();
    // The last sign of life before the sleep, so the gap begins here. From 07:29 to 07:31 is too
    // short to count as one, which is why that case runs nothing.
    sim.scheduler.Tick();
    sim.SetNow(to);
    if (c.wake == Wake::kTick) sim.scheduler.Tick(); else sim.scheduler.Resume();
    sim.scheduler.Tick();  // a second tick in the same minute
    EXPECT_EQ(sim.runs, c.expected);
    EXPECT_EQ(sim.notice.balloons, c.balloons);
    EXPECT_TRUE(sim.prompter.shown.empty());
  }
}

TEST(SchedulerCatchUp, ACatchUpIsAScheduledRunAndIsRecorded) {
  ScheduleSim sim;
  sim.values.alwaysAtTime = T("07:30");
  sim.runMinutes = 4;
  sim.SetNow(At("Mon 07:00"));
  sim.scheduler.StartUp();
  sim.SetNow(At("Mon 09:00"));
  sim.scheduler.Resume();
  EXPECT_EQ(sim.runs, Runs{"Mon 09:00"});
  EXPECT_EQ(sim.view.captions, (std::vector<std::string>{"Doing the Backup...", "Auto Backup"}));
  // Like other scheduled runs it moves the interval's origin to its end, 4 minutes after 09:00.
  EXPECT_EQ(sim.values.lastRunTime, T("09:04"));
  // The record takes the occurrence that was made up for, 07:30, not the 09:00 at which the run
  // started. Later searches begin after it.
  EXPECT_EQ(RecordedOccurrence(sim), "2026-12-14 07:30");
  // The ticks after it, the next day's minute included, go on as before.
  sim.TickUntil(At("Tue 08:00"));
  EXPECT_EQ(sim.runs, (Runs{"Mon 09:00", "Tue 07:30"}));
  EXPECT_EQ(RecordedOccurrence(sim), "2026-12-15 07:30");
}

TEST(SchedulerCatchUp, AnOccurrenceARunInProgressCoversIsNotRunAgain) {
  ScheduleSim sim;
  sim.values.alwaysAtTime = T("07:30");
  sim.SetNow(At("Mon 07:00"));
  sim.scheduler.StartUp();
  // A run by hand from 07:20 to 08:00; the computer sleeps from 07:25 to 07:50 in it.
  sim.manualRunInProgress = true;
  sim.SetNow(At("Mon 07:20"));
  sim.scheduler.Tick();
  sim.SetNow(At("Mon 07:25"));
  sim.scheduler.Tick();
  sim.SetNow(At("Mon 07:50"));
  // The notice arrives while the run by hand still goes on, with 07:30 inside the gap it reports.
  sim.scheduler.Resume();
  sim.manualRunInProgress = false;
  sim.SetNow(At("Mon 08:00"));
  sim.TickUntil(At("Mon 09:00"));
  EXPECT_TRUE(sim.runs.empty());
  // Recorded although no scheduled run took place, so the ticks up to 09:00 find nothing missed
  // and a restart would not either.
  EXPECT_EQ(RecordedOccurrence(sim), "2026-12-14 07:30");
}

TEST(SchedulerCatchUp, StartUpRunsAnOccurrenceAfterTheRecordOnce) {
  struct Case {
    const char* name;
    const char* record;  // the file's content, "" for none
    const char* start;
    Runs expected;
    // A missing, unreadable or future occurrence is replaced by the minute of the start, here
    // 10:00. That morning's 07:30 then lies before the record and is not run, and a date in the
    // future cannot hold back later catch-ups.
    std::string recordAfter;
  };
  const Case cases[] = {
      {"yesterday's run, today's minute passed", "[Schedule]\r\nOccurrence=2026-12-13 07:30\r\n", "Mon 10:00",
       {"Mon 10:00"}, "2026-12-14 07:30"},
      {"days off: one run", "[Schedule]\r\nOccurrence=2026-12-10 07:30\r\n", "Mon 10:00", {"Mon 10:00"},
       "2026-12-14 07:30"},
      {"today's run already done", "[Schedule]\r\nOccurrence=2026-12-14 07:30\r\n", "Mon 10:00", {},
       "2026-12-14 07:30"},
      {"today's minute not reached yet", "[Schedule]\r\nOccurrence=2026-12-13 07:30\r\n", "Mon 07:00", {},
       "2026-12-13 07:30"},
      {"first start", "", "Mon 10:00", {}, "2026-12-14 10:00"},
      {"a record without its key", "[Last run]\r\nSummary=x\r\n", "Mon 10:00", {}, "2026-12-14 10:00"},
      {"a broken record", "[Schedule]\r\nOccurrence=13/12/2026 07:30\r\n", "Mon 10:00", {}, "2026-12-14 10:00"},
      {"an impossible date", "[Schedule]\r\nOccurrence=2026-02-30 07:30\r\n", "Mon 10:00", {}, "2026-12-14 10:00"},
      {"a record in the future", "[Schedule]\r\nOccurrence=2026-12-20 07:30\r\n", "Mon 10:00", {}, "2026-12-14 10:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleSim sim;
    sim.values.alwaysAtTime = T("07:30");
    if (*c.record) WriteRecord(sim, c.record);
    sim.SetNow(At(c.start));
    sim.scheduler.StartUp();
    // No tick has happened yet: StartUp itself makes the catch-up run.
    EXPECT_EQ(sim.runs, c.expected);
    EXPECT_EQ(RecordedOccurrence(sim), c.recordAfter);
    EXPECT_TRUE(sim.prompter.shown.empty());
    // A second start the same day runs nothing.
    ScheduleSim again;
    again.values.alwaysAtTime = T("07:30");
    // The second program gets nothing but the record the first one left behind.
    again.fs.AddFile("C:\\WINDOWS\\Vuvuver Schedule.ini", sim.fs.Content("C:\\WINDOWS\\Vuvuver Schedule.ini"));
    again.SetNow(At(c.start) + 5);
    again.scheduler.StartUp();
    EXPECT_TRUE(again.runs.empty());
  }
}

TEST(SchedulerCatchUp, StartUpInTheOccurrenceMinuteAndThatMinutesTickMakeOneRun) {
  ScheduleSim sim;
  sim.values.alwaysAtTime = T("07:30");
  WriteRecord(sim, "[Schedule]\r\nOccurrence=2026-12-13 07:30\r\n");
  sim.SetNow(At("Mon 07:30"));
  sim.scheduler.StartUp();
  // StartUp has already run the 07:30 occurrence, so the tick in the same minute must recognise it
  // as done.
  sim.scheduler.Tick();
  EXPECT_EQ(sim.runs, Runs{"Mon 07:30"});
  EXPECT_TRUE(sim.notice.balloons.empty());  // on time: nothing was missed
}

TEST(SchedulerCatchUp, OnlyASavedChangeOfTheScheduleStartsTheRecordAnew) {
  ScheduleSim sim;
  sim.values.alwaysAtTime = T("07:30");
  WriteRecord(sim, "[Schedule]\r\nOccurrence=2026-12-14 07:30\r\n");
  sim.SetNow(At("Mon 10:00"));
  sim.scheduler.StartUp();
  sim.SetNow(At("Mon 11:00"));
  // Saving without a change has to keep the record. Moving it to 11:00 would drop an occurrence
  // still waiting to be caught up.
  sim.scheduler.Saved();  // nothing changed
  EXPECT_EQ(RecordedOccurrence(sim), "2026-12-14 07:30");
  struct Change {
    const char* name;
    std::function<void(ScheduleSim&)> apply;
  };
  const Change changes[] = {
      {"start time", [](ScheduleSim& s) { s.values.alwaysAtTime = T("06:00"); }},
      {"day choice", [](ScheduleSim& s) { s.controls.daily = false, s.controls.weekdays[3] = true; }},
      {"mode", [](ScheduleSim& s) { s.controls.SelectOrEach(); }},
  };
  // Goes up before each save, so the three changes are saved at 12:01, 12:02 and 12:03 and each
  // has a minute of its own to be recognised by. The changes also add up: by the last one the time
  // is 06:00 and the day is Tuesday.
  int minute = At("Mon 12:00");
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply(sim);
    sim.SetNow(++minute);
    sim.scheduler.Saved();
    EXPECT_EQ(RecordedOccurrence(sim), MinuteText(sim.clock.now));
  }
  // Back to Always at 06:00 on Tuesdays, saved at 12:04: next Tuesday's 06:00
  // is the first occurrence a start-up would catch up.
  sim.controls.SelectAlwaysAt();
  sim.SetNow(At("Mon 12:04"));
  sim.scheduler.Saved();
  // Stands for the program started again with the saved settings, which have to be set here by
  // hand because only the record file is carried over.
  ScheduleSim later;
  later.values.alwaysAtTime = T("06:00");
  later.controls.daily = false, later.controls.weekdays[3] = true;
  later.fs.AddFile("C:\\WINDOWS\\Vuvuver Schedule.ini", sim.fs.Content("C:\\WINDOWS\\Vuvuver Schedule.ini"));
  later.SetNow(At("Mon 23:00"));
  later.scheduler.StartUp();
  // Between the save at 12:04 and 23:00 on Monday there is no Tuesday 06:00, so nothing was
  // missed.
  EXPECT_TRUE(later.runs.empty());
  later.SetNow(At("Tue 06:30"));
  // Now the gap from Mon 23:00 to Tue 06:30 holds the first occurrence of the new schedule.
  later.scheduler.Resume();
  EXPECT_EQ(later.runs, Runs{"Tue 06:30"});
}

TEST(SchedulerCatchUp, StartUpShowsTheLastRunsSummary) {
  ScheduleSim sim;
  WriteRecord(sim, "[Schedule]\r\nOccurrence=2026-12-14 07:30\r\n[Last run]\r\n"
                   "Summary=Copied 2 files, 0.01 Mb, from 07:30 to 07:31 of 12/14/2026.\r\n");
  sim.SetNow(At("Mon 10:00"));
  sim.scheduler.StartUp();
  EXPECT_EQ(sim.view.labels[14], "Copied 2 files, 0.01 Mb, from 07:30 to 07:31 of 12/14/2026.");
  // Without one, Label14 keeps what the window put there.
  ScheduleSim none;
  none.SetNow(At("Mon 10:00"));
  none.scheduler.StartUp();
  // The fake view has no entry for a label that was not written, so a count of 0 shows that
  // StartUp did not even set it to an empty text.
  EXPECT_EQ(none.view.labels.count(14), 0u);
}

}  // namespace
}  // namespace pelvar
