#include "engine/scheduler.h"

#include "engine/live_job.h"
#include "engine/numbered_error.h"
#include "engine/time_of_day.h"

namespace pelvar {

namespace {
TimeOfDay MinuteOf(const DateTime& when) { return TimeOfDay{when.hour, when.minute}; }

long long DayAndMinute(const DateTime& when) {
  long long day = (static_cast<long long>(when.year) * 100 + when.month) * 100 + when.day;
  return day * 1440 + when.hour * 60 + when.minute;
}
}  // namespace

Scheduler::Scheduler(JobViews views, JobValues& values, Clock& clock, Prompter& prompter,
                     RunView& view, RunHooks hooks)
    : views_(views), values_(values), clock_(clock), prompter_(prompter), view_(view),
      hooks_(std::move(hooks)) {}

void Scheduler::Tick() {
  // A run lets the window's events through, so ticks arrive during runs too.
  if (running_ || (hooks_.inProgress && hooks_.inProgress())) return;
  try {
    if (!values_.intervalTime.IsSet() && !values_.alwaysAtTime.IsSet()) return;
    if (views_.schedule.IsOptionSelected(ScheduleOption::kDaily)) {
      CheckSchedule();
      return;
    }
    int today = clock_.Now().weekday;
    for (int day = 1; day <= 7; ++day)
      if (views_.schedule.IsWeekdayTicked(day) && day == today) CheckSchedule();
  } catch (const NumberedError& e) {
    Report(e);
  }
}

void Scheduler::CheckSchedule() {
  try {
    DateTime now = clock_.Now();
    TimeOfDay minute = MinuteOf(now);
    if (views_.schedule.IsOptionSelected(ScheduleOption::kAlwaysAt) && values_.alwaysAtTime.IsSet() &&
        minute == values_.alwaysAtTime && !StartedThisMinute(now)) {
      lastAlwaysAtStart_ = DayAndMinute(now);
      ScheduledRun();
    }
    if (views_.schedule.IsOptionSelected(ScheduleOption::kOrEach) && values_.intervalTime.IsSet() &&
        values_.lastRunTime.Plus(values_.intervalTime) == minute)
      ScheduledRun();
  } catch (const NumberedError& e) {
    Report(e);
  }
}

// 13 passes silently; the check ends for this tick either way.
void Scheduler::Report(const NumberedError& e) {
  if (e.Number() != kTypeMismatch)
    prompter_.Show(std::to_string(e.Number()) + "\n" + e.Description(), Icon::kNone, Buttons::kOk);
}

// A run that ends within its start minute must not start again at the next
// tick of that minute.
bool Scheduler::StartedThisMinute(const DateTime& now) const {
  return lastAlwaysAtStart_ == DayAndMinute(now);
}

void Scheduler::ScheduledRun() {
  if (running_ || (hooks_.inProgress && hooks_.inProgress())) return;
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
  const bool ended = settle([&] {
    view_.SetCaption("Doing the Backup...");
    view_.Repaint();
    hooks_.run(LiveJob(views_, values_));
  });
  settle([&] { values_.lastRunTime = MinuteOf(clock_.Now()); });
  // A run that ended by itself has put its pointer back; the busy pointer
  // nests, so only a run that broke off is undone here.
  if (!ended) settle([&] { view_.SetBusyPointer(false); });
  settle([&] {
    view_.SetCaption("Auto Backup");
    view_.Repaint();
  });
}

}  // namespace pelvar
