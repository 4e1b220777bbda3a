#pragma once
// One check of a backup folder from its start to its end: the lists read,
// the copies and versions read back (all of them, or a share), the Checked
// column written back, and the check log written. Any stop (Cancel, a run
// by hand, Quit) still writes back what was found so far.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/check/backup_check.h"
#include "engine/check/backup_lists.h"
#include "engine/check/check_texts.h"

namespace pelvar {

enum class CheckScope { kWhole, kShare };

struct CheckOutcome {
  bool indexRead = false;
  std::string noIndexWhy;  // the index could not be read: why
  CheckTally tally;
  std::vector<ToldFinding> found;           // every copy or version not good, as told
  std::optional<NumberedError> notWritten;  // a list whose Checked column could not be written back
  // No current copy damaged or missing: what a restore hands back is whole.
  // (A damaged version is told in the log and left as it is.)
  bool CopiesGood() const;
};

// `backupDir` ends in a backslash; `dataDir` (ending in one) takes the log,
// empty: none. Reads the lists, then checks them as CheckLists does.
CheckOutcome RunCheck(FileSystem& fs, Clock& clock, const std::string& backupDir, CheckScope scope,
                      CheckProgress& progress, const std::string& dataDir);

// Checks `lists`, read already, writes their Checked column back and the log.
CheckOutcome CheckLists(FileSystem& fs, Clock& clock, BackupLists& lists, CheckScope scope, CheckProgress& progress,
                        const std::string& dataDir);

// The message for a backup folder without a readable index.
std::string NoIndexToCheck(const std::string& backupDir, const NumberedError& why);

}  // namespace pelvar
