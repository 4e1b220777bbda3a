#include "engine/run/copy_loop.h"

#include <cstdint>
#include <string>

#include "engine/run/rows_to_mend.h"
#include "engine/run/version_pruning.h"

namespace pelvar {

namespace {

// What the copies may take at most: every row's length when the table was built.
std::uint64_t BytesToWrite(const FileRows& rows) {
  std::uint64_t bytes = 0;
  for (size_t row = 0; row < rows.size(); ++row)
    if (rows.Length(row) > 0) bytes += static_cast<std::uint64_t>(rows.Length(row));
  return bytes;
}

// The rows the loop copies: a reserved row never filled is no file.
std::uint64_t FilledRows(const FileRows& rows) {
  std::uint64_t filled = 0;
  for (size_t row = 0; row < rows.size(); ++row)
    if (!rows.Unfilled(row)) ++filled;
  return filled;
}

}  // namespace

void CopyLoop::CopyEveryRow() {
  run_.view.SetProgressLabel(10, "Copying now");
  run_.view.SetProgressLabel(12, "to");
  const std::int64_t lastIndex = run_.table.Count() - 1;
  const std::string last = std::to_string(lastIndex);
  if (lastIndex < 0) return;
  EventPulse& pulse = run_.pulse;
  const std::string& destination = run_.job.destinationDir;
  const FileRows& rows = run_.table.Rows();
  const std::uint64_t bytesToWrite = BytesToWrite(rows);
  copier_ = std::make_unique<FailSafeCopy>(run_.fs, destination);
  replaced_ = std::make_unique<ReplacedCopies>(run_.fs, *copier_, destination, run_.totals.StartStamp(),
                                               run_.job.keepVersionDays);
  // A name made in a folder of many thousand files takes a while under some
  // file systems (each is looked for first): the window answers meanwhile.
  pulse();
  run_.fs.Patiently(
      [&] {
        ReplacedCopies::Repair(run_.fs, destination);
        copier_->Begin();
      },
      pulse.Callback());
  // One listing, so that a name surely not there is never looked for.
  if (run_.job.keepVersionDays > 0) replaced_->Know(DestinationListing::Read(run_.fs, destination, pulse.Callback()));
  pulse();
  // Room for what this run writes, made from the oldest versions.
  PruneVersions(run_.fs, destination, run_.totals.StartStamp(),
                PruneRule{run_.job.keepVersionDays, false, bytesToWrite}, pulse.Callback());
  // Every name decided is in the index before the first copy lands, so a
  // run ended anywhere leaves no copy the index does not name.
  if (index_.ReadFailure() &&
      run_.log.WriteOwnLine(IndexNotReadLine(index_.Path(), *index_.ReadFailure())) == Flow::kStop)
    return;
  if (std::optional<NumberedError> failure = index_.Write(copier_->Folder(), pulse.Callback()))
    if (run_.log.WriteOwnLine(IndexNotWrittenLine(index_.Path(), *failure)) == Flow::kStop) return;
  row_ = std::make_unique<RowCopy>(run_, *replaced_, [this](std::int64_t row, const CopyHash& hash, bool keptOld) {
    const size_t at = static_cast<size_t>(row);
    // The line as it stood until now goes with the old copy into the run's folder.
    if (keptOld) versions_.Add(index_.LineText(at));
    index_.Copied(at, hash);
  });
  row_->CopyWhateverIncremental(RowsToMend(index_.Named()));
  run_.progress.Begin(run_.clock.Milliseconds(), FilledRows(rows), bytesToWrite);
  for (std::int64_t index = 0; index <= lastIndex; ++index) {
    pulse.Now();
    const std::string counter = "File " + std::to_string(index) + " of " + last;
    if (row_->Copy(index, index_.NameOf(static_cast<size_t>(index)), counter) == Flow::kStop) return;
    if (!rows.Unfilled(static_cast<size_t>(index))) run_.progress.Passed(rows.Length(static_cast<size_t>(index)));
  }
}

void CopyLoop::End() {
  if (!copier_) return;
  indexFailure_ = index_.Write(copier_->Folder(), run_.pulse.Callback());
  WriteVersionList();
  copier_->End();
  PruneVersions(run_.fs, run_.job.destinationDir, run_.totals.StartStamp(), PruneRule{run_.job.keepVersionDays},
                run_.pulse.Callback());
}

// The run folder's own list of the copies this run kept there, each with
// its hash, so that a restore of one checks what it hands back. A list that
// cannot be written leaves the versions whole, their hashes not known.
void CopyLoop::WriteVersionList() {
  const std::string& runFolder = replaced_->RunFolderPath();
  if (versions_.empty() || runFolder.empty()) return;
  const std::string& through = copier_->Folder().empty() ? runFolder : copier_->Folder();
  if (const std::optional<NumberedError> failure = versions_.Write(run_.fs, runFolder, through, run_.pulse.Callback()))
    run_.log.WriteOwnLine(VersionListNotWrittenLine(runFolder, *failure));
}

const std::vector<NumberedCopy>& CopyLoop::NumberedCopies() const {
  static const std::vector<NumberedCopy> kNone;
  return row_ ? row_->NumberedCopies() : kNone;
}

std::string VersionListNotWrittenLine(const std::string& runFolder, const NumberedError& error) {
  return "The list of the copies kept in " + runFolder + "\\ was not written: " + ErrorText(error) +
         "; they are kept all the same, without their hashes";
}

}  // namespace pelvar
