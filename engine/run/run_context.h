#pragma once
// What the steps of one run share: the platform, the job's values as they
// were when the run started, the file table, the error policy with its step
// lists, the run log and the totals.
#include <string>

#include "engine/base/platform.h"
#include "engine/job/backup_job.h"
#include "engine/run/copy_error_policy.h"
#include "engine/run/event_pulse.h"
#include "engine/run/file_table.h"
#include "engine/run/progress_pacer.h"
#include "engine/run/run_progress.h"
#include "engine/run/run_log_session.h"
#include "engine/run/run_steps.h"
#include "engine/run/run_totals.h"

namespace pelvar {

struct RunContext {
  RunContext(FileSystem& fs, Clock& clock, Prompter& windowPrompter, RunView& window, const BackupJob& job,
             std::string logPath, DataFolder* folder = nullptr)
      : pacer(clock, window, progress),
        pacedPrompter(windowPrompter, pacer),
        fs(fs),
        clock(clock),
        prompter(pacedPrompter),
        view(pacer),
        pulse(clock, pacer, [this](std::uint64_t nowMs) { pacer.AtPulse(nowMs); }),
        job(job),
        table(fs, prompter),
        policy(fs, prompter),
        steps(policy),
        log(fs, clock, policy, steps, std::move(logPath), folder),
        totals(clock) {}
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // How far the copies are, and the window's labels, bar and tip set at a
  // person's pace: `view` and `prompter` go through them.
  RunProgress progress;
  ProgressPacer pacer;
  PacedPrompter pacedPrompter;

  FileSystem& fs;
  Clock& clock;
  Prompter& prompter;
  RunView& view;
  // The window's chances to answer, for every step of the run.
  EventPulse pulse;
  BackupJob job;
  FileTable table;
  CopyErrorPolicy policy;
  RunSteps steps;
  RunLogSession log;
  RunTotals totals;
  // Set for a run the schedule started: what it tells the user goes into a
  // balloon on the tray icon, so that nothing waits for a click.
  TrayNotice* balloons = nullptr;
};

}  // namespace pelvar
