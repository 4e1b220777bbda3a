/*
 * Plays simulated days against the scheduler and checks when it starts a run, what the window
 * shows meanwhile and what state is left afterwards. ScheduleSim joins the scheduler to fake
 * controls, clock, prompter and view; a test sets the values and the time, then ticks once or lets
 * TickUntil walk the clock forward. A due tick calls back into the sim, which notes the start time
 * and the job and then moves the clock on by the run's length. Scheduler and test share the same
 * values, so a change between two ticks counts at the next one.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include "engine/numbered_error.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_job_views.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeClock;
using fakes::FakeJobViews;
using fakes::FakeRunView;
using fakes::ScriptedPrompter;
using Runs = std::vector<std::string>;

// The position is the day number with Sunday as 0; At and Stamp both rely on this order.
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Minutes since a Sunday 00:00, from text such as "Mon 07:30".
int At(const std::string& text) {
  // The search ends only at a match, so the text must begin with one of the names in kDays.
  int day = 0;
  while (text.compare(0, 3, kDays[day]) != 0) ++day;
  // "Mon 07:30" gives 1 * 1440 + 7 * 60 + 30 = 1890. Hour and minute are cut at fixed positions,
  // so a one-digit hour needs its leading zero.
  return day * 1440 + std::stoi(text.substr(4, 2)) * 60 + std::stoi(text.substr(7, 2));
}

TimeOfDay T(const char* text) { return TimeOfDay::Parse(text); }

// The window's timer driving the scheduler over simulated days. The timer
// fires every 59 s, so every minute sees a tick, and the minute in which a
// run returns sees another one right after it.
class ScheduleSim {
 public:
  // Members are built in the order they are declared: the values come before the controls that
  // take them, and the scheduler comes after everything its constructor is given.
  JobValues values;
  FakeJobViews controls{values};
  FakeClock clock;
  ScriptedPrompter prompter;
  FakeRunView view;
  Runs runs;
  std::vector<BackupJob> jobs;
  // Minutes the clock moves on when a run returns; with 0 the run ends in the minute it began.
  int runMinutes = 0;
  bool manualRunInProgress = false;
  // Called inside a run, after its start is noted and before the clock moves on. If it throws,
  // runMinutes is not added.
  std::function<void()> duringRun;
  // Both hooks hold this sim's address, so a sim has to stay where it was built and must not be
  // copied.
  Scheduler scheduler{controls.Views(), values, clock, prompter, view,
                      RunHooks{[this](const BackupJob& job) { Run(job); },
                               [this] { return manualRunInProgress; }}};

  // Minute 1890 becomes day 2, weekday 2, 07:30. The day goes on rising after a week while the
  // weekday wraps: minute 10080 is day 8, but weekday 1 again.
  void SetNow(int minute) {
    now_ = minute;
    clock.now.day = 1 + minute / 1440;
    clock.now.weekday = 1 + (minute / 1440) % 7;
    clock.now.hour = (minute % 1440) / 60;
    clock.now.minute = minute % 60;
  }
  std::string Stamp() const {
    return std::string(kDays[(now_ / 1440) % 7]) + " " + TimeOfDay::FromMinutes(now_ % 1440).Text();
  }
  // Ticks every minute from now up to, but not including, the end minute.
  void TickUntil(int end) {
    while (now_ < end) {
      size_t before = runs.size();
      scheduler.Tick();
      // After a run the clock is left where the run put it, so that minute gets another tick. This
      // is what would expose a schedule that fires twice in one minute.
      if (runs.size() == before) SetNow(now_ + 1);
      // With runs of 0 minutes a schedule that is due again at once would never let the clock
      // reach the end. FAIL returns from the function, which therefore has to stay void.
      if (runs.size() > 10000) FAIL() << "runs without end";
    }
  }

 private:
  void Run(const BackupJob& job) {
    runs.push_back(Stamp());
    jobs.push_back(job);
    if (duringRun) duringRun();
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
    // Numbered as SetNow numbers them, from Sunday as 1: 2 is Monday, 4 is Wednesday.
    std::vector<int> weekdays;
    const char* start;
    const char* lastRun;  // the interval's origin, "" for the start minute
    const char* end;
    int runMinutes;
    Runs expected;
  };
  const std::vector<int> monToFri = {2, 3, 4, 5, 6};
  // In the first row 10:30 plus two hours is 12:30; that run ends at 12:31, so the next is due at
  // 14:31, and from its end at 14:32 the third at 16:32. In the row from Friday to Monday the run
  // of 23:31 puts the next target at 00:31, which is passed over on Saturday and Sunday and met on
  // Monday.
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
    // An end not after its start means the following week: "Fri 23:00" is 8580 and "Mon 01:00" is
    // 1500, which becomes 11580. Equal texts, as in "Sun 00:00" twice, give a full week.
    if (end <= start) end += 7 * 1440;
    sim.SetNow(start);
    // The remainder drops the day, since the last run is kept as a time of day alone.
    sim.values.lastRunTime = TimeOfDay::FromMinutes(At(*c.lastRun ? c.lastRun : c.start) % 1440);
    sim.runMinutes = c.runMinutes;
    sim.TickUntil(end);
    EXPECT_EQ(sim.runs, c.expected);
    EXPECT_TRUE(sim.prompter.shown.empty());
  }
}

// Both ticks see 07:30, so the time alone cannot decide; the next day's tick shows that the block
// on a second start does not outlast the day.
TEST(Scheduler, AlwaysAtStartsOneRunPerMinuteEvenWithASecondTick) {
  ScheduleSim sim;
  sim.values.alwaysAtTime = T("07:30");
  sim.SetNow(At("Mon 07:30"));
  sim.scheduler.Tick();
  sim.scheduler.Tick();  // the same minute: the run came back within it
  EXPECT_EQ(sim.runs, Runs{"Mon 07:30"});
  sim.SetNow(At("Tue 07:30"));
  sim.scheduler.Tick();
  EXPECT_EQ(sim.runs, (Runs{"Mon 07:30", "Tue 07:30"}));
}

// The origin 10:30 plus two hours makes 12:30 due. The run takes 3 minutes, so the origin moves to
// its end, 12:33, and not to its start.
TEST(Scheduler, ScheduledRunShowsItsCaptionsAndMovesTheIntervalOrigin) {
  ScheduleSim sim;
  sim.controls.SelectOrEach();
  sim.values.intervalTime = T("02:00");
  sim.values.lastRunTime = T("10:30");
  sim.runMinutes = 3;
  std::vector<std::string> captionsDuringRun;
  int repaintsDuringRun = -1;
  // The view is copied from inside the run, because by the time Tick returns the closing caption
  // has been added and the first state can no longer be told apart.
  sim.duringRun = [&] {
    captionsDuringRun = sim.view.captions;
    repaintsDuringRun = sim.view.repaints;
  };
  sim.SetNow(At("Mon 12:30"));
  sim.scheduler.Tick();
  EXPECT_EQ(captionsDuringRun, std::vector<std::string>{"Doing the Backup..."});
  EXPECT_EQ(repaintsDuringRun, 1);
  EXPECT_EQ(sim.view.captions, (std::vector<std::string>{"Doing the Backup...", "Auto Backup"}));
  EXPECT_EQ(sim.view.repaints, 2);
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
  // 08:00 was the start time at the previous tick; a scheduler that had held on to it would start
  // a run here.
  sim.SetNow(At("Mon 08:00"));
  sim.scheduler.Tick();
  EXPECT_TRUE(sim.runs.empty());
  sim.controls.selection.AddEntry("C:\\b.txt");
  sim.SetNow(At("Mon 08:01"));
  sim.scheduler.Tick();
  ASSERT_EQ(sim.jobs.size(), 1u);
  const BackupJob& job = sim.jobs[0];
  // The entry added last is expected first, so the job does not list entries in the order they
  // were added.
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
    // Ticks the scheduler from within its own Tick. Had the inner call got through, there would be
    // a second stamp and a second pair of captions.
    sim.SetNow(At("Mon 10:01"));
    sim.scheduler.Tick();
  };
  sim.SetNow(At("Mon 10:00"));
  sim.scheduler.Tick();
  EXPECT_EQ(sim.runs, Runs{"Mon 10:00"});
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

// A type mismatch ends the run without a message; the other error is shown as its number, a line
// break and its text. In both cases the error must not leave Tick, and the state after the run has
// to be restored.
TEST(Scheduler, FailuresOtherThanTypeMismatchAreShown) {
  struct Case { int number; std::vector<std::string> messages; };
  for (const Case& c : {Case{kTypeMismatch, {}}, Case{kDiskNotReady, {"71\nDisk not ready"}}}) {
    ScheduleSim sim;
    sim.values.alwaysAtTime = T("07:30");
    sim.values.lastRunTime = T("06:00");
    sim.runMinutes = 2;
    sim.duringRun = [&] {
      // The throw leaves the pointer busy, so the check further down passes only if the scheduler
      // itself puts it back.
      sim.view.SetBusyPointer(true);
      sim.SetNow(At("Mon 07:31"));
      throw NumberedError(c.number);
    };
    sim.SetNow(At("Mon 07:30"));
    sim.scheduler.Tick();
    EXPECT_EQ(sim.prompter.Texts(), c.messages);
    // A failed run still ends cleanly.
    EXPECT_EQ(sim.view.captions, (std::vector<std::string>{"Doing the Backup...", "Auto Backup"}));
    EXPECT_FALSE(sim.view.busy);
    // The failed run moves the origin too. The time is 07:31, where the clock stood at the throw;
    // the 2 minutes of runMinutes were never added.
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

}  // namespace
}  // namespace pelvar
