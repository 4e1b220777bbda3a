#pragma once
// The copy loop of a run: every row of the file table in order, each through
// the row step, with the window answering between two files. The copies go
// through one fail-safe copy for the whole loop, and the destination's index
// is written through its folder before the first copy and after the last.
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/run/destination_index.h"
#include "engine/store/fail_safe_copy.h"
#include "engine/run/numbered_names_notice.h"
#include "engine/run/replaced_copies.h"
#include "engine/run/row_copy.h"
#include "engine/run/run_context.h"
#include "engine/store/version_list.h"

namespace pelvar {

class CopyLoop {
 public:
  // `index` has named every row of the table.
  CopyLoop(RunContext& run, DestinationIndex& index) : run_(run), index_(index) {}

  // Ends early when the user stops the run.
  void CopyEveryRow();
  // Once the loop is over, however it ended, and before any message (a
  // question or the close query may end the process): the index written
  // with the copy times, the private folder removed, the versions folder
  // pruned. Never throws.
  void End();
  // The failure of the index's last write, if it failed.
  const std::optional<NumberedError>& IndexFailure() const { return indexFailure_; }

  // The files written under a numbered name, in order.
  const std::vector<NumberedCopy>& NumberedCopies() const;

 private:
  void WriteVersionList();

  RunContext& run_;
  DestinationIndex& index_;
  std::optional<NumberedError> indexFailure_;
  std::unique_ptr<FailSafeCopy> copier_;
  std::unique_ptr<ReplacedCopies> replaced_;
  std::unique_ptr<RowCopy> row_;
  VersionList versions_;  // the lines of the copies kept in the run's folder
};

// The log's line for a run folder's list that could not be written.
std::string VersionListNotWrittenLine(const std::string& runFolder, const NumberedError& error);

}  // namespace pelvar
