#pragma once
// After the copies and before the finish: what a run tells the user besides
// its summary. Every file written under a numbered name is named in the log,
// and one warning tells the user.
#include <vector>

#include "engine/run/numbered_names_notice.h"
#include "engine/run/run_context.h"

namespace pelvar {

void TellOfNumberedNames(RunContext& run, const std::vector<NumberedCopy>& numbered);

}  // namespace pelvar
