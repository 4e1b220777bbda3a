#pragma once
// A run's first step: every selection entry turned into rows of the file
// table (a file into one row, a folder's "*.*" into one row per plain file in
// it), the window answering now and then while a big table is built.
#include "engine/run/run_context.h"

namespace pelvar {

// False when the user stopped the run.
bool ExpandSelection(RunContext& run);

}  // namespace pelvar
