#pragma once
// A run's last step, reached however the run ended: the summary into the log
// and into the Progress tab, the labels and the table cleared, the caption
// and the pointer restored, the log closed.
#include "engine/run/run_context.h"

namespace pelvar {

// Always completes and never throws: a failed step is retried or given up as
// the user answers.
void FinishRun(RunContext& run);

}  // namespace pelvar
