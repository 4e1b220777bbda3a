/*
 * Walks the given items once, settles a finding for each from its listed length and its hash, and
 * writes it into the item's line in memory; saving the lists is left to the caller. An item counts
 * in the tally only when it was gone through to its end, so after an early stop Looked() is the
 * position of the first item still to do.
 */
#include "engine/check/backup_check.h"

#include "engine/base/numbered_error.h"
#include "engine/store/copy_hash.h"
#include "engine/store/standing_finding.h"

namespace pelvar {

namespace {

// Thrown from inside a read to leave it at once.
struct Stopped {};

}  // namespace

CheckTally CheckItems(FileSystem& fs, Clock& clock, BackupLists& lists, const std::vector<CheckItem>& items,
                      CheckProgress& progress, std::uint64_t budget) {
  CheckTally tally;
  std::uint64_t bytesTotal = 0;
  for (const CheckItem& item : items) {
    const std::int64_t length = lists.LengthOf(item);
    // Only files that are there and have a hash get read, so only these belong in the total.
    if (length > 0 && lists.LineOf(item).Hash().known) bytesTotal += static_cast<std::uint64_t>(length);
  }
  CopyHasher hasher;
  for (std::size_t done = 0; done < items.size(); ++done) {
    // Tested between files, so the last file may overshoot: with a budget of 100 and three files
    // of 60 bytes, two are read (120) and the third is left.
    if (budget != 0 && tally.bytes >= budget) {
      tally.budgetSpent = true;
      break;
    }
    if (progress.Cancelled()) {
      tally.cancelled = true;
      break;
    }
    const CheckItem& item = items[done];
    IndexLine& line = lists.LineOf(item);
    const std::string path = lists.PathOf(item);
    progress.Checking(path, done, items.size(), tally.bytes, bytesTotal);
    NotGood told{item, CheckFinding::kNone, ""};
    CheckFinding finding = CheckFinding::kNone;
    if (lists.LengthOf(item) < 0) {
      finding = CheckFinding::kMissing;
    } else if (line.Hash().known) {
      hasher.Reset();
      const std::uint64_t before = tally.bytes;
      try {
        fs.ReadInBlocks(path, [&](const char* bytes, std::size_t size) {
          hasher.Add(bytes, size);
          tally.bytes += size;
          progress.Checking(path, done, items.size(), tally.bytes, bytesTotal);
          if (progress.Cancelled()) throw Stopped{};
        });
        finding = hasher.Hash() == line.Hash() ? CheckFinding::kGood : CheckFinding::kDamaged;
      } catch (const Stopped&) {
        // The part read is taken off again and the item is not counted; its line keeps the earlier
        // finding.
        tally.bytes = before;
        tally.cancelled = true;
        break;
      } catch (const NumberedError& e) {
        // A drive gone says nothing of the copies on it.
        if (e.Number() == kDeviceUnavailable) {
          tally.bytes = before;
          tally.lostDrive = ErrorText(e);
          break;
        }
        // Gone since the listing, or there and not to be read back: as good as damaged.
        finding = SaysNotThere(e.Number()) ? CheckFinding::kMissing : CheckFinding::kDamaged;
        if (finding == CheckFinding::kDamaged) told.why = ErrorText(e);
      }
    }
    (lists.IsVersion(item) ? tally.versions : tally.copies) += 1;
    if (finding == CheckFinding::kNone) {
      // Nothing to compare with: the line keeps what an earlier check found.
      ++tally.notKnown;
      tally.notGood.push_back(told);
      continue;
    }
    // Must come before SetCheck, which puts the new finding over the one compared with here.
    told.toldBefore = finding != CheckFinding::kGood && StandingFinding(line) == finding;
    line.SetCheck(IndexMinute(clock.Now()), finding);
    if (finding == CheckFinding::kGood) continue;
    (finding == CheckFinding::kDamaged ? tally.damaged : tally.missing) += 1;
    told.finding = finding;
    tally.notGood.push_back(told);
  }
  return tally;
}

}  // namespace pelvar
