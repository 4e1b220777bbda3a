#pragma once
// Starts runs by itself: the window timer calls Tick() every 59 s, and the
// schedule is read from the window's live controls and values at every tick.
// An Always-at occurrence that no tick saw (the computer slept, was off, or
// the program was not running) is caught up once, with a balloon on the
// tray icon; the interval mode never catches up. A scheduled run that met
// trouble tells it in one balloon, and the tray tip and the Progress tab say
// it until a run copies everything; one that could not reach its
// destination stays due and is tried again (due_run.h).
#include <functional>
#include <optional>

#include "engine/job/backup_job.h"
#include "engine/run/copy_run.h"
#include "engine/job/job_values.h"
#include "engine/job/job_views.h"
#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/schedule/schedule_record.h"
#include "engine/schedule/missed_occurrence.h"
#include "engine/schedule/due_run.h"
#include "engine/run/run_trouble.h"

namespace pelvar {

struct RunHooks {
  std::function<void(const BackupJob&)> run;  // performs one run and returns after it
  std::function<bool()> inProgress;           // a run (by hand or scheduled) is going on
  std::function<RunTrouble()> trouble;        // what went wrong in the run that returned last
  // True when another long job (a restore) keeps the run to start it once it ends.
  std::function<bool(std::function<void()>)> keepForLater = nullptr;
};

// Hooks that start the runs through the window's CopyRun.
inline RunHooks HooksFor(CopyRun& copyRun) {
  return RunHooks{[&copyRun](const BackupJob& job) { copyRun.RunScheduled(job); },
                  [&copyRun] { return copyRun.InProgress(); }, [&copyRun] { return copyRun.LastTrouble(); }};
}

class Scheduler {
 public:
  Scheduler(JobViews views, JobValues& values, Clock& clock, Prompter& prompter,
            RunView& view, RunHooks hooks, ScheduleRecord& record, TrayNotice& notice);

  // Once at start-up, with the window in the tray: reads the record, shows
  // the last run's summary, and runs an occurrence missed since the record.
  void StartUp();
  // The timer handler.
  void Tick();
  // The time test, on days that qualify.
  void CheckSchedule();
  // The platform's notice that the computer woke from sleep or hibernation.
  void Resume();
  // After a save that went through: a changed schedule never fires for its own past.
  void Saved();
  // A drive arrived or a network drive connected: a run waiting for its
  // destination is tried now.
  void DriveArrived();
  // After a run by hand returned, with what went wrong in it: one that
  // copied everything covers a due run, and nothing stands any more.
  void RunByHandEnded(const RunTrouble& trouble);
  // A check of the backup found damaged or missing copies: `text` (see
  // DamageNotice; empty: nothing new) goes into a balloon, and stands beside
  // what the last run left until a run copies everything, which mends them.
  void CheckFound(const std::string& text);
  bool RunDue() const { return due_.Due(); }

 private:
  // The latest occurrence since the last tick (or the record, if later) up
  // to `now`; `now` becomes the last tick.
  std::optional<DateTime> PassedSinceLastTick(const DateTime& now);
  bool GapSinceLastTick(const DateTime& now) const;
  bool Busy() const;
  void RunOccurrence(const DateTime& occurrence, const DateTime& now);
  // One scheduled run and what follows it.
  struct RunStart {
    DateTime of;                          // the start time it runs for
    std::optional<DateTime> missed;       // caught up: told in a balloon first
    bool alwaysAt = false;                // the record was moved on to `of`
    std::optional<DateTime> recordBefore; // the record before that
    bool retry = false;                   // of a run that stayed due
  };
  // Moves the record on to `of` and returns the start.
  RunStart AlwaysAtStart(const DateTime& of, bool missed);
  void ScheduledRun(const RunStart& start);
  void AfterRun(const RunStart& start, const std::string& destination, const DateTime& returned);
  void RetryDue();
  void ShowStanding(const std::string& text);
  bool StartedThisMinute(const DateTime& now) const;
  void Report(const NumberedError& e);

  JobViews views_;
  JobValues& values_;
  Clock& clock_;
  Prompter& prompter_;
  RunView& view_;
  RunHooks hooks_;
  ScheduleRecord& record_;
  TrayNotice& notice_;
  bool running_ = false;
  std::optional<DateTime> lastTick_;  // none before start-up
  AlwaysAtSchedule saved_;            // as loaded or last saved
  // Day and minute at which the last Always-at run started (-1: none yet).
  long long lastAlwaysAtStart_ = -1;
  DueRun due_;
  int runsStarted_ = 0;
};

}  // namespace pelvar
