/*
 * Runs one check: has the items of the lists read back, writes the lists back, then turns each
 * finding into text for the log and the caller. RunCheck only adds the reading of the lists and
 * the case where that fails; CheckLists does the rest and can be called with lists already in
 * hand. The tally that CheckItems returns drives the later steps, so a check that stops early goes
 * through the same write-back and log as a full one.
 */
#include "engine/check/check_run.h"

#include "engine/check/check_log.h"
#include "engine/check/check_share.h"
#include "engine/check/checked_write_back.h"

namespace pelvar {

namespace {

// Only an error that says the file is not there counts as gone. A source that fails for another
// reason is taken to exist still.
bool SourceGone(FileSystem& fs, const std::string& source) {
  try {
    fs.GetAttributes(source);
    return false;
  } catch (const NumberedError& e) {
    return SaysNotThere(e.Number());
  }
}

}  // namespace

bool CheckOutcome::CopiesGood() const {
  // Without an index nothing was looked at, and an empty list of findings proves nothing.
  if (!indexRead) return false;
  for (const ToldFinding& f : found)
    if (!f.version && (f.finding == CheckFinding::kDamaged || f.finding == CheckFinding::kMissing)) return false;
  return true;
}

std::string NoIndexToCheck(const std::string& backupDir, const NumberedError& why) {
  if (SaysNotThere(why.Number())) return "There is no index to check in " + backupDir + " (" + ErrorText(why) + ").";
  return "The index of " + backupDir + " could not be read (" + ErrorText(why) + "); nothing was checked.";
}

CheckOutcome RunCheck(FileSystem& fs, Clock& clock, const std::string& backupDir, CheckScope scope,
                      CheckProgress& progress, const std::string& dataDir) {
  std::optional<BackupLists> lists;
  try {
    lists.emplace(BackupLists::Read(fs, backupDir));
  } catch (const NumberedError& why) {
    CheckOutcome outcome;
    outcome.noIndexWhy = NoIndexToCheck(backupDir, why);
    CheckLog log(fs, clock, dataDir);
    log.Begin(backupDir, scope == CheckScope::kShare);
    log.Note(outcome.noIndexWhy);
    log.End("Nothing was checked.");
    return outcome;
  }
  return CheckLists(fs, clock, *lists, scope, progress, dataDir);
}

CheckOutcome CheckLists(FileSystem& fs, Clock& clock, BackupLists& lists, CheckScope scope, CheckProgress& progress,
                        const std::string& dataDir) {
  CheckOutcome outcome;
  outcome.indexRead = true;
  CheckLog log(fs, clock, dataDir);
  log.Begin(lists.BackupDir(), scope == CheckScope::kShare);
  const std::vector<CheckItem> items = scope == CheckScope::kShare ? ShareOrder(lists) : lists.All();
  const std::uint64_t budget = scope == CheckScope::kShare ? ShareBudget(lists.TotalBytes()) : 0;
  outcome.tally = CheckItems(fs, clock, lists, items, progress, budget);

  // Looked() counts from the front of the items: with 500 items and a stop after 120, only the
  // first 120 go to the write-back.
  const std::vector<CheckItem> looked(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(outcome.tally.Looked()));
  outcome.notWritten = WriteCheckedBack(fs, lists, looked);

  for (const NotGood& bad : outcome.tally.notGood) {
    ToldFinding told;
    told.shownName = lists.ShownName(bad.item);
    told.source = lists.SourceOf(bad.item);
    told.finding = bad.finding;
    told.version = lists.IsVersion(bad.item);
    told.why = bad.why;
    told.toldBefore = bad.toldBefore;
    // The source is looked up only for a damaged or missing copy, where it decides whether the
    // next backup can mend it.
    if (!told.version && told.finding != CheckFinding::kNone) told.sourceGone = SourceGone(fs, told.source);
    log.Found(told);
    outcome.found.push_back(std::move(told));
  }
  if (!outcome.tally.lostDrive.empty())
    log.Note("The check stopped: the backup's drive cannot be reached (" + outcome.tally.lostDrive + ").");
  if (outcome.tally.cancelled) log.Note("The check was stopped before its end.");
  if (outcome.notWritten)
    log.Note("The Checked column could not be written back (" + ErrorText(*outcome.notWritten) + ").");
  log.End(CheckSummary(outcome.tally, clock));
  return outcome;
}

}  // namespace pelvar
