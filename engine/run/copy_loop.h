#pragma once
// The copy loop of a run: every row of the file table in order, each through
// the row step, with the window answering between two files. The copies go
// through one fail-safe copy for the whole loop.
#include <memory>
#include <vector>

#include "engine/run/destination_names.h"
#include "engine/run/fail_safe_copy.h"
#include "engine/run/numbered_names_notice.h"
#include "engine/run/row_copy.h"
#include "engine/run/run_context.h"

namespace pelvar {

class CopyLoop {
 public:
  // `names` holds the destination name of every row of the table.
  CopyLoop(RunContext& run, const std::vector<DestinationName>& names) : run_(run), names_(names) {}

  // Ends early when the user stops the run.
  void CopyEveryRow();
  // Once the loop is over, however it ended, and before any message (a
  // question or the close query may end the process). Never throws.
  void End();

  // The files written under a numbered name, in order.
  const std::vector<NumberedCopy>& NumberedCopies() const;

 private:
  RunContext& run_;
  const std::vector<DestinationName>& names_;
  std::unique_ptr<FailSafeCopy> copier_;
  std::unique_ptr<RowCopy> row_;
};

}  // namespace pelvar
