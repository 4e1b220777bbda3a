/*
 * Ends the run in settled steps, so one given up does not keep the later ones from running.
 */
#include "engine/run/run_finish.h"

#include <string>
#include <vector>

namespace pelvar {

void FinishRun(RunContext& run) {
  if (run.log.Logging()) {
    run.log.NameInMessages();
    // The blank line comes first; when it is given up the summary is not tried, but the log is
    // still closed below.
    for (const Action& write : std::vector<Action>{[&] { run.log.Write(kLineEnd); },
                                                   [&] { run.log.Write(run.totals.Summary() + kLineEnd); }}) {
      if (run.steps.Settle(write) == Flow::kStop) break;
    }
    run.log.Close();
  }
  run.steps.Settle([&] {
    for (int label = 10; label <= 13; ++label) run.view.SetProgressLabel(label, "");
  });
  std::string summary;
  // Built apart from the label: if this is given up, the label is set to an empty text.
  run.steps.Settle([&] { summary = run.totals.Summary(); });
  run.steps.Settle([&] { run.view.SetProgressLabel(14, summary); });
  // The last state shown, however little time passed since the one before.
  run.pacer.End();
  run.table.Clear();
  run.steps.Settle([&] { run.view.SetCaption("Auto Backup"); });
  run.steps.Settle([&] { run.view.SetBusyPointer(false); });
}

}  // namespace pelvar
