#include "engine/schedule/scheduler.h"

#include "engine/schedule/calendar_minute.h"
#include "engine/job/live_job.h"
#include "engine/base/numbered_error.h"
#include "engine/job/time_of_day.h"

namespace pelvar {

namespace {
TimeOfDay MinuteOf(const DateTime& when) { return TimeOfDay{when.hour, when.minute}; }

// The timer fires every 59 s: a longer silence means the computer slept.
constexpr long long kGapSeconds = 120;

long long SecondNumber(const DateTime& when) { return MinuteNumber(when) * 60 + when.second; }

bool After(const DateTime& a, const DateTime& b) { return MinuteNumber(a) > MinuteNumber(b); }
}  // namespace

Scheduler::Scheduler(JobViews views, JobValues& values, Clock& clock, Prompter& prompter,
                     RunView& view, RunHooks hooks, ScheduleRecord& record, TrayNotice& notice)
    : views_(views), values_(values), clock_(clock), prompter_(prompter), view_(view),
      hooks_(std::move(hooks)), record_(record), notice_(notice) {}

// A first start, a record that cannot be read and one later than now (the
// clock was set back) all start the record at now: a catch-up never runs for
// a time before the schedule was known.
void Scheduler::StartUp() {
  try {
    const DateTime now = clock_.Now();
    lastTick_ = now;
    saved_ = AlwaysAtOf(views_.schedule, values_);
    record_.Load(values_.dataDir);
    if (!record_.Summary().empty()) view_.SetProgressLabel(14, record_.Summary());
    if (!record_.Trouble().empty()) ShowStanding(record_.Trouble());
    const std::optional<DateTime> since = record_.Occurrence();
    if (!since || After(*since, now)) {
      record_.SetOccurrence(now);
      return;
    }
    // The tick of the record's own minute is not to run it a second time.
    if (MinuteNumber(*since) == MinuteNumber(now)) lastAlwaysAtStart_ = MinuteNumber(now);
    if (Busy()) return;
    if (std::optional<DateTime> missed = LatestOccurrence(saved_, *since, now)) RunOccurrence(*missed, now);
  } catch (const NumberedError& e) {
    Report(e);
  }
}

void Scheduler::Tick() {
  try {
    const DateTime now = clock_.Now();
    const bool gap = GapSinceLastTick(now);
    const std::optional<DateTime> passed = PassedSinceLastTick(now);
    // A run lets the window's events through, so ticks arrive during runs
    // too; an occurrence the run in progress covers is not run again.
    if (Busy()) {
      if (passed) record_.SetOccurrence(*passed);
      return;
    }
    if (gap && passed) {
      RunOccurrence(*passed, now);
      return;
    }
    const int runsBefore = runsStarted_;
    if (values_.intervalTime.IsSet() || values_.alwaysAtTime.IsSet()) {
      if (views_.schedule.IsOptionSelected(ScheduleOption::kDaily)) {
        CheckSchedule();
      } else {
        int today = clock_.Now().weekday;
        for (int day = 1; day <= 7; ++day)
          if (views_.schedule.IsWeekdayTicked(day) && day == today) CheckSchedule();
      }
    }
    // A start time of this tick stands for the due run too.
    if (runsStarted_ == runsBefore && due_.RetryNow(now)) RetryDue();
  } catch (const NumberedError& e) {
    Report(e);
  }
}

void Scheduler::DriveArrived() {
  try {
    if (due_.Due() && !Busy()) RetryDue();
  } catch (const NumberedError& e) {
    Report(e);
  }
}

void Scheduler::RunByHandEnded(const RunTrouble& trouble) {
  try {
    if (!trouble.CopiedEverything()) return;
    if (due_.Due() && due_.AlwaysAt()) record_.SetOccurrence(due_.Occurrence());
    due_.Clear();
    ShowStanding("");
  } catch (const NumberedError& e) {
    Report(e);
  }
}

void Scheduler::CheckFound(const std::string& text) {
  try {
    if (text.empty()) return;
    notice_.ShowBalloon(kAppTitle, text);
    const std::string& standing = record_.Trouble();
    if (standing.find(text) != std::string::npos) return;
    ShowStanding(standing.empty() ? text : standing + " " + text);
  } catch (const NumberedError& e) {
    Report(e);
  }
}

void Scheduler::RetryDue() {
  const DateTime of = due_.Occurrence();
  RunStart start;
  if (due_.AlwaysAt()) {
    start = AlwaysAtStart(of, false);
  } else {
    start.of = of;
  }
  start.retry = true;
  ScheduledRun(start);
}

Scheduler::RunStart Scheduler::AlwaysAtStart(const DateTime& of, bool missed) {
  RunStart start;
  start.of = of;
  if (missed) start.missed = of;
  start.alwaysAt = true;
  start.recordBefore = record_.Occurrence();
  record_.SetOccurrence(of);
  return start;
}

void Scheduler::ShowStanding(const std::string& text) {
  record_.SetTrouble(text);
  notice_.ShowStandingTrouble(text);
}

// A run that could not reach its destination leaves the record where it
// was, so that a restart still finds its start time missed; it tells once,
// and its quiet retries tell only what is new.
void Scheduler::AfterRun(const RunStart& start, const std::string& destination, const DateTime& returned) {
  const RunTrouble trouble = hooks_.trouble ? hooks_.trouble() : RunTrouble{};
  if (trouble.DestinationAway()) {
    if (start.alwaysAt && start.recordBefore) record_.SetOccurrence(*start.recordBefore);
    due_.Keep(start.of, start.alwaysAt, returned);
  } else {
    due_.Clear();
  }
  const std::string text = TroubleText(trouble, clock_.ShortTime(start.of), destination);
  if (!text.empty() && (!start.retry || text != record_.Trouble())) notice_.ShowBalloon(kAppTitle, text);
  ShowStanding(text);
}

void Scheduler::CheckSchedule() {
  try {
    DateTime now = clock_.Now();
    TimeOfDay minute = MinuteOf(now);
    if (views_.schedule.IsOptionSelected(ScheduleOption::kAlwaysAt) && values_.alwaysAtTime.IsSet() &&
        minute == values_.alwaysAtTime && !StartedThisMinute(now)) {
      lastAlwaysAtStart_ = MinuteNumber(now);
      ScheduledRun(AlwaysAtStart(now, false));
    }
    if (views_.schedule.IsOptionSelected(ScheduleOption::kOrEach) && values_.intervalTime.IsSet() &&
        values_.lastRunTime.Plus(values_.intervalTime) == minute) {
      RunStart start;
      start.of = now;
      ScheduledRun(start);
    }
  } catch (const NumberedError& e) {
    Report(e);
  }
}

void Scheduler::Resume() {
  try {
    const DateTime now = clock_.Now();
    const bool gap = GapSinceLastTick(now);
    const std::optional<DateTime> passed = PassedSinceLastTick(now);
    if (!passed) return;
    if (Busy())
      record_.SetOccurrence(*passed);
    else if (gap)
      RunOccurrence(*passed, now);
  } catch (const NumberedError& e) {
    Report(e);
  }
}

void Scheduler::Saved() {
  try {
    const AlwaysAtSchedule schedule = AlwaysAtOf(views_.schedule, values_);
    if (schedule == saved_) return;
    saved_ = schedule;
    record_.SetOccurrence(clock_.Now());
  } catch (const NumberedError& e) {
    Report(e);
  }
}

bool Scheduler::Busy() const { return running_ || (hooks_.inProgress && hooks_.inProgress()); }

bool Scheduler::GapSinceLastTick(const DateTime& now) const {
  return lastTick_ && SecondNumber(now) - SecondNumber(*lastTick_) > kGapSeconds;
}

std::optional<DateTime> Scheduler::PassedSinceLastTick(const DateTime& now) {
  std::optional<DateTime> since = lastTick_;
  lastTick_ = now;
  if (!since) return std::nullopt;
  if (record_.Occurrence() && After(*record_.Occurrence(), *since)) since = record_.Occurrence();
  return LatestOccurrence(AlwaysAtOf(views_.schedule, values_), *since, now);
}

// However many occurrences were missed, one run covers them. An occurrence
// of the current minute is no longer missed: it runs as the tick of its
// minute would, and that tick does not run it again.
void Scheduler::RunOccurrence(const DateTime& occurrence, const DateTime& now) {
  const bool missed = MinuteNumber(occurrence) < MinuteNumber(now);
  if (!missed) lastAlwaysAtStart_ = MinuteNumber(now);
  ScheduledRun(AlwaysAtStart(occurrence, missed));
}

// 13 passes silently; the check ends for this tick either way.
void Scheduler::Report(const NumberedError& e) {
  if (e.Number() != kTypeMismatch)
    prompter_.Show(std::to_string(e.Number()) + "\n" + e.Description(), Icon::kNone, Buttons::kOk);
}

// A run that ends within its start minute must not start again at the next
// tick of that minute.
bool Scheduler::StartedThisMinute(const DateTime& now) const {
  return lastAlwaysAtStart_ == MinuteNumber(now);
}

void Scheduler::ScheduledRun(const RunStart& start) {
  if (Busy()) return;
  if (hooks_.keepForLater && hooks_.keepForLater([this, start] { ScheduledRun(start); })) return;
  ++runsStarted_;
  const std::optional<DateTime>& missed = start.missed;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(running_);
  // Whatever fails on the way is reported, and the run still ends as one
  // that went through: caption back, pointer normal, interval origin moved.
  auto settle = [this](const auto& step) {
    try {
      step();
      return true;
    } catch (const NumberedError& e) {
      Report(e);
      return false;
    }
  };
  if (missed)
    settle([&] {
      notice_.ShowBalloon(kAppTitle, "Running the backup missed at " + clock_.ShortTime(*missed) +
                                         " on " + clock_.ShortDate(*missed) + ".");
    });
  std::string destination;
  const bool ended = settle([&] {
    view_.SetCaption("Doing the Backup...");
    view_.Repaint();
    const BackupJob job = LiveJob(views_, values_);
    destination = job.destinationDir;
    if (!destination.empty() && destination.back() != '\\') destination += '\\';
    hooks_.run(job);
  });
  DateTime returned;
  settle([&] {
    returned = clock_.Now();
    values_.lastRunTime = MinuteOf(returned);
    // The run covered the time it took.
    lastTick_ = returned;
  });
  if (ended) settle([&] { AfterRun(start, destination, returned); });
  // A run that ended by itself has put its pointer back; the busy pointer
  // nests, so only a run that broke off is undone here.
  if (!ended) settle([&] { view_.SetBusyPointer(false); });
  settle([&] {
    view_.SetCaption("Auto Backup");
    view_.Repaint();
  });
}

}  // namespace pelvar
