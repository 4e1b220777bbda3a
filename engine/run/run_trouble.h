#pragma once
// What went wrong in one run, as the error policy decided it: the files
// passed over because their source could not be read, and the failure the
// run stopped at. A run with neither copied everything it was to copy.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/run/error_answers.h"

namespace pelvar {

struct SkippedFile {
  std::string source;
  NumberedError error;
};

struct RunTrouble {
  std::vector<SkippedFile> skipped;
  std::optional<NumberedError> stop;  // the failure the run stopped at
  Trouble stopTrouble = Trouble::kOther;
  // A copy failed on the destination (whatever was decided then).
  bool destinationFailed = false;

  bool CopiedEverything() const { return skipped.empty() && !stop; }
  // The run stopped because its destination was not there: it is to run again.
  bool DestinationAway() const { return stop && stopTrouble == Trouble::kDestinationAway; }
};

// The balloon's text after a scheduled run of `time` (the regional short
// time of its start) to `destination` that met trouble; empty when it copied
// everything.
std::string TroubleText(const RunTrouble& trouble, const std::string& time, const std::string& destination);

}  // namespace pelvar
