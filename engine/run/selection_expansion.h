#pragma once
// A run's first step: every selection entry turned into rows of the file
// table (a file into one row, a folder's "*.*" into one row per plain file in
// it), the window answering now and then while a big table is built. An
// entry whose files lie in the destination is left out: they are the
// backup's own.
#include "engine/run/run_context.h"

namespace pelvar {

struct Expansion {
  bool stopped = false;             // the user stopped the run
  bool destinationLeftOut = false;  // an entry lay in the destination
};

// `run.job.destinationDir` ends in a backslash.
Expansion ExpandSelection(RunContext& run);

}  // namespace pelvar
