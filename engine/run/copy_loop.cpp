#include "engine/run/copy_loop.h"

#include <cstdint>
#include <string>

namespace pelvar {

void CopyLoop::CopyEveryRow() {
  run_.view.SetProgressLabel(10, "Copying now");
  run_.view.SetProgressLabel(12, "to");
  const std::int64_t lastIndex = run_.table.Count() - 1;
  const std::string last = std::to_string(lastIndex);
  if (lastIndex < 0) return;
  copier_ = std::make_unique<FailSafeCopy>(run_.fs, run_.job.destinationDir);
  copier_->Begin();
  row_ = std::make_unique<RowCopy>(run_, *copier_);
  for (std::int64_t index = 0; index <= lastIndex; ++index) {
    run_.view.LetPendingEventsRun();
    const std::string counter = "File " + std::to_string(index) + " of " + last;
    if (row_->Copy(index, names_[static_cast<size_t>(index)], counter) == Flow::kStop) return;
  }
}

void CopyLoop::End() {
  if (copier_) copier_->End();
}

const std::vector<NumberedCopy>& CopyLoop::NumberedCopies() const {
  static const std::vector<NumberedCopy> kNone;
  return row_ ? row_->NumberedCopies() : kNone;
}

}  // namespace pelvar
