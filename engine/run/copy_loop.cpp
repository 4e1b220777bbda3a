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
  EventPulse& pulse = run_.pulse;
  copier_ = std::make_unique<FailSafeCopy>(run_.fs, run_.job.destinationDir);
  // A name made in a folder of many thousand files takes a while under some
  // file systems (each is looked for first): the window answers meanwhile.
  pulse();
  run_.fs.Patiently([this] { copier_->Begin(); }, pulse.Callback());
  pulse();
  // Every name decided is in the index before the first copy lands, so a
  // run ended anywhere leaves no copy the index does not name.
  if (index_.ReadFailure() &&
      run_.log.WriteOwnLine(IndexNotReadLine(index_.Path(), *index_.ReadFailure())) == Flow::kStop)
    return;
  if (std::optional<NumberedError> failure = index_.Write(copier_->Folder(), pulse.Callback()))
    if (run_.log.WriteOwnLine(IndexNotWrittenLine(index_.Path(), *failure)) == Flow::kStop) return;
  row_ = std::make_unique<RowCopy>(run_, *copier_, [this](std::int64_t row) { index_.Copied(static_cast<size_t>(row)); });
  for (std::int64_t index = 0; index <= lastIndex; ++index) {
    pulse.Now();
    const std::string counter = "File " + std::to_string(index) + " of " + last;
    if (row_->Copy(index, index_.NameOf(static_cast<size_t>(index)), counter) == Flow::kStop) return;
  }
}

void CopyLoop::End() {
  if (!copier_) return;
  indexFailure_ = index_.Write(copier_->Folder(), run_.pulse.Callback());
  copier_->End();
}

const std::vector<NumberedCopy>& CopyLoop::NumberedCopies() const {
  static const std::vector<NumberedCopy> kNone;
  return row_ ? row_->NumberedCopies() : kNone;
}

}  // namespace pelvar
