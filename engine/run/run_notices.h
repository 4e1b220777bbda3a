#pragma once
// After the copies and before the finish: what a run tells the user besides
// its summary. Every file written under a numbered name given in this run is
// named in the log, and one warning tells the user (a run by hand in a
// message box, a scheduled run in a balloon on the tray icon); an index of
// the destination that could not be read or written is told once, after
// the summary, by a run by hand (a scheduled run's log says it).
#include <optional>
#include <string>
#include <vector>

#include "engine/base/numbered_error.h"

#include "engine/run/numbered_names_notice.h"
#include "engine/run/run_context.h"

namespace pelvar {

void TellOfNumberedNames(RunContext& run, const std::vector<NumberedCopy>& numbered);

// `readFailure`: the index could not be read (and was left as it is);
// `writeFailure`: its last write failed, which the log is told here.
// Returns the message for the user, to be shown once the summary is
// written; empty where it would be no news: the destination itself failed
// (its copies were asked about already).
std::string TellOfIndexTrouble(RunContext& run, const std::string& indexPath,
                               const std::optional<NumberedError>& readFailure,
                               const std::optional<NumberedError>& writeFailure, bool filesCopied);

}  // namespace pelvar
