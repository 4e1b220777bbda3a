#include "engine/restore/restore_run.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include "engine/base/numbered_error.h"
#include "engine/base/path_text.h"
#include "engine/restore/folder_listing.h"
#include "engine/restore/patient_batch.h"
#include "engine/restore/restore_log.h"
#include "engine/restore/restore_texts.h"
#include "engine/store/fail_safe_copy.h"

namespace pelvar {

namespace {

// What the platform's long-path form adds in front of a path, and the
// temporary name's room in the private folder.
constexpr std::size_t kPathRoom = 6 + 32;

constexpr int kKeptAttributes = kReadOnly | kHidden | kSystem;

// A folder holding this many entries, or a file this long, is written
// patiently (see Write).
constexpr std::size_t kPatientFrom = 4096;
constexpr std::int64_t kBigFile = 1 << 20;

struct Outcome {
  RestoreResult result;
  std::string text;  // what the log and the window say
};

// A copy whose bytes are not those its hash was taken of: it never takes
// the place of the file. (A numbered error, so that the fail-safe copy
// removes its temporary file as after any failure.)
struct DamagedCopy : NumberedError {
  DamagedCopy() : NumberedError(kDeviceIO, "the copy is damaged in the backup") {}
};

// One restore: the lines taken a target folder at a time, each folder
// listed once and its file copies made through one private folder in it.
class Restoring {
 public:
  Restoring(FileSystem& fs, const RestoreCatalog& catalog, const RestoreChoice& choice, RestoreProgress& progress)
      : fs_(fs), catalog_(catalog), choice_(choice),
        fold_([&fs](const std::string& text) { return fs.FoldCase(text); }),
        pulse_([&progress] { progress.Pulse(); }) {}

  void ReadCopies() { copies_ = FolderListing::Read(fs_, catalog_.BackupDir(), fold_, pulse_); }

  Outcome One(std::size_t line, const std::string& target) {
    ChosenCopy chosen;
    if (choice_.copies)
      chosen = choice_.copies->Chosen(line);
    else
      chosen.hash = catalog_.Hash(line);
    version = chosen.shown;
    if (chosen.kind == ChosenCopy::Kind::kNoneThen) return {RestoreResult::kLeft, chosen.why};
    return OneOf(line, target, chosen);
  }

  // The version the last file was taken from, as the log names it; empty: its current copy.
  std::string version;

  Outcome OneOf(std::size_t line, const std::string& target, const ChosenCopy& chosen) {
    if (target.empty()) return {RestoreResult::kFailed, restore_text::NoPlace()};
    if (const std::size_t units = Utf16Length(target); units + kPathRoom >= kLongestPath)
      return {RestoreResult::kFailed, restore_text::TooLong(units)};
    const FileDetails* copy = chosen.kind == ChosenCopy::Kind::kVersion
                                  ? &chosen.details
                                  : copies_.Find(fold_(std::string(catalog_.BackupName(line))));
    if (!copy || (copy->attributes & kDirectory)) return {RestoreResult::kFailed, restore_text::CopyMissing()};
    const std::string folder = FolderOfPath(target);
    TakeFolder(folder);
    if (!folderFailure_.empty()) return {RestoreResult::kFailed, folderFailure_};

    const FileDetails* there = targets_.Find(fold_(std::string(NameAfterLastBackslash(target))));
    if (there) {
      if (there->attributes & kDirectory) return {RestoreResult::kFailed, restore_text::FolderThere()};
      // Whatever was chosen: a newer file is never written over.
      const int newer = CompareWriteTimes(there->lastWrite, copy->lastWrite);
      if (newer > 0) return {RestoreResult::kLeft, restore_text::kLeftNewer};
      if (!choice_.replaceWhenCopyNewer) return {RestoreResult::kLeft, restore_text::kLeftThere};
      if (newer == 0) return {RestoreResult::kLeft, restore_text::kLeftAsNew};
      // The folder was listed when its first file came: looked at again
      // just before it is written over, in case it was written since.
      if (const std::optional<FileDetails> now = DetailsOf(target)) {
        const int nowNewer = CompareWriteTimes(now->lastWrite, copy->lastWrite);
        if (nowNewer > 0) return {RestoreResult::kLeft, restore_text::kLeftNewer};
        if (nowNewer == 0) return {RestoreResult::kLeft, restore_text::kLeftAsNew};
      }
    } else if (!MakeFolder(folder)) {
      return {RestoreResult::kFailed, folderFailure_};
    }
    return Write(*copy, chosen.kind == ChosenCopy::Kind::kVersion ? chosen.path : catalog_.CopyPath(line), target,
                 there, chosen.hash);
  }

  // Whether the file for `target` goes into the folder being written, one
  // of many thousand entries: such files go in batches beside the window.
  bool IntoBigFolder(const std::string& target) const {
    return folderThere_ && entriesInFolder_ >= kPatientFrom && fold_(FolderOfPath(target)) == folder_;
  }

  // The question to ask the first time the disk is full, once; asked by
  // the caller on the window's thread, after the file.
  std::string TakeQuestion() { return std::move(question_); }
  bool HasQuestion() const { return !question_.empty(); }

  // Set when a full disk was met the first time and the user said to stop.
  bool stop = false;

 private:
  Outcome Write(const FileDetails& copy, const std::string& from, const std::string& target,
                const FileDetails* there, const CopyHash& expected) {
    // A read-only file there takes the copy all the same: the user asked to replace it.
    const bool unlock = there && (there->attributes & kReadOnly);
    // The bytes written are hashed on their way: a copy of a known hash
    // that differs is damaged in the backup and is not put in place.
    const FailSafeCopy::BeforeMove check = [&expected](const CopyHash& written) {
      if (expected.known && written != expected) throw DamagedCopy();
    };
    try {
      if (unlock) fs_.SetAttributes(target, there->attributes & ~kReadOnly & ~kDirectory);
      // Into a folder of many thousand files a move now and then takes most
      // of a second (under Wine): there the window answers meanwhile. Into a
      // smaller one each file goes straight, the hand-over costing more.
      if (entriesInFolder_ >= kPatientFrom || copy.length >= kBigFile)
        fs_.Patiently([&] { copier_->Copy(from, target, check); }, pulse_);
      else
        copier_->Copy(from, target, check);
    } catch (const DamagedCopy&) {
      if (unlock) Relock(target, *there);
      return {RestoreResult::kFailed, restore_text::Damaged()};
    } catch (const NumberedError& e) {
      if (unlock) Relock(target, *there);
      if (e.Number() == kDiskFull && !askedDiskFull_) {
        askedDiskFull_ = true;
        question_ = restore_text::DiskFullQuestion(target, e);
      }
      return {RestoreResult::kFailed, restore_text::Failed(e)};
    }
    // The copy brings its time and attributes along; the archive bit is set
    // as for a file just written (a call per file only where the copy lacks
    // it: under Wine each costs a look into the folder). A file that will not
    // take it is restored all the same.
    if (!(copy.attributes & kArchive)) {
      try {
        fs_.SetAttributes(target, (copy.attributes & kKeptAttributes) | kArchive);
      } catch (const NumberedError&) {
      }
    }
    if (!there) ++entriesInFolder_;
    return {RestoreResult::kRestored, std::string()};
  }

  // The file there as it was, read-only again: it was not replaced.
  void Relock(const std::string& target, const FileDetails& there) {
    try {
      fs_.SetAttributes(target, there.attributes & ~kDirectory);
    } catch (const NumberedError&) {
    }
  }

  // The next folder's files: listed once; made only when a file goes there.
  void TakeFolder(const std::string& folder) {
    const std::string folded = fold_(folder);
    if (folded == folder_) return;
    EndFolder();
    folder_ = folded;
    folderPath_ = folder;
    folderFailure_.clear();
    folderThere_ = false;
    targets_ = FolderListing();
    entriesInFolder_ = 0;
    const std::string root = RootOfPath(folder);
    if (root.empty()) {
      folderFailure_ = restore_text::NoPlace();
      return;
    }
    if (!FolderExists(root)) {
      folderFailure_ = restore_text::RootMissing(root);
      return;
    }
    folderThere_ = folder == root || FolderExists(Trimmed(folder));
    if (folderThere_) {
      targets_ = FolderListing::Read(fs_, folder, fold_, pulse_);
      entriesInFolder_ = targets_.size();
      OpenCopier();
    }
  }

  // The folders of the path, from the first that is missing.
  bool MakeFolder(const std::string& folder) {
    if (folderThere_) return true;
    const std::string root = RootOfPath(folder);
    for (std::size_t at = root.size(); at < folder.size();) {
      const std::size_t slash = folder.find('\\', at);
      const std::string path = folder.substr(0, slash);
      at = slash + 1;
      if (FolderExists(path)) continue;
      try {
        fs_.MakeDirectory(path);
      } catch (const NumberedError& e) {
        if (!FolderExists(path)) {
          folderFailure_ = restore_text::FolderNotMade(path, e);
          return false;
        }
      }
    }
    folderThere_ = true;
    OpenCopier();
    return true;
  }

  std::optional<FileDetails> DetailsOf(const std::string& path) {
    try {
      std::vector<FileDetails> entries = fs_.ListDetails(path, ListFilter::kEverything);
      if (!entries.empty()) return entries.front();
    } catch (const NumberedError&) {
    }
    return std::nullopt;
  }

  bool FolderExists(const std::string& path) {
    try {
      return (fs_.GetAttributes(path) & kDirectory) != 0;
    } catch (const NumberedError&) {
      return false;
    }
  }

  static std::string Trimmed(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

  void OpenCopier() {
    copier_ = std::make_unique<FailSafeCopy>(fs_, folderPath_);
    copier_->Begin();
  }

  // The copier removes its private folder as it goes.
  void EndFolder() { copier_.reset(); }

  FileSystem& fs_;
  const RestoreCatalog& catalog_;
  const RestoreChoice& choice_;
  const FolderListing::Fold fold_;
  const std::function<void()> pulse_;
  FolderListing copies_;
  FolderListing targets_;
  std::string folder_;  // folded
  std::string folderPath_;
  std::string folderFailure_;
  bool folderThere_ = false;
  std::size_t entriesInFolder_ = 0;  // what the target folder holds, as far as the restore knows
  std::unique_ptr<FailSafeCopy> copier_;
  bool askedDiskFull_ = false;
  std::string question_;
};

}  // namespace

std::string RestoreSummary::Text() const {
  return "Restored " + std::to_string(restored) + " files, " + std::to_string(skipped) + " skipped, " +
         std::to_string(failed) + " failed";
}

RestoreRun::RestoreRun(FileSystem& fs, Clock& clock, std::string dataDir)
    : fs_(fs), clock_(clock), dataDir_(std::move(dataDir)) {}

RestoreSummary RestoreRun::Restore(const RestoreCatalog& catalog, const std::vector<std::size_t>& lines,
                                   const RestoreChoice& choice, RestoreProgress& progress) {
  RestoreSummary summary;
  RestoreLog log(fs_, clock_, dataDir_);
  log.Begin(catalog.BackupDir(), choice);
  // A folder's lines together, each folder in the order it first comes.
  std::vector<std::size_t> order = lines;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return catalog.SourceFolder(a) < catalog.SourceFolder(b);
  });
  Restoring restoring(fs_, catalog, choice, progress);
  restoring.ReadCopies();
  // Counted by whichever thread restores; read by the window's pulses.
  std::atomic<std::size_t> done{0};
  const auto restoreNext = [&] {
    const std::size_t line = order[done];
    const std::string source = catalog.Source(line);
    RestoreOutcome outcome;
    outcome.line = line;
    outcome.target = RestoreTarget(source, choice.intoFolder);
    Outcome one = restoring.One(line, outcome.target);
    outcome.result = one.result;
    if (one.result == RestoreResult::kRestored) {
      ++summary.restored;
      one.text = outcome.target == source ? restore_text::kRestored : restore_text::RestoredTo(outcome.target);
      if (!restoring.version.empty()) one.text += restore_text::FromVersion(restoring.version);
    } else {
      if (!restoring.version.empty()) one.text += restore_text::OfVersion(restoring.version);
      ++(one.result == RestoreResult::kLeft ? summary.skipped : summary.failed);
      outcome.why = one.text;
      summary.notRestored.push_back(outcome);
    }
    log.File(source, catalog.BackupName(line), one.text);
    ++done;
  };
  // While a batch goes on beside the window: the file now being restored
  // shown, and Cancel seen so that the batch ends after that file.
  std::atomic<bool> cancelled{false};
  std::size_t shown = order.size();  // the file the window was told of last
  const auto show = [&](std::size_t now) {
    if (now == shown || now >= order.size()) return;
    shown = now;
    progress.Restoring(now, order.size(), catalog.Source(order[now]));
  };
  const std::function<void()> batchPulse = [&] {
    show(done);
    progress.Pulse();
    if (progress.Cancelled()) cancelled = true;
  };
  const std::function<bool()> more = [&] {
    return done < order.size() && !cancelled && !restoring.HasQuestion() &&
           restoring.IntoBigFolder(RestoreTarget(catalog.Source(order[done]), choice.intoFolder));
  };
  while (done < order.size()) {
    if (restoring.stop || cancelled || progress.Cancelled()) {
      summary.cancelled = true;
      log.Note(restoring.stop ? restore_text::kStoppedDiskFull : restore_text::kCancelled);
      break;
    }
    show(done);
    if (restoring.IntoBigFolder(RestoreTarget(catalog.Source(order[done]), choice.intoFolder)))
      RunBatch(fs_, more, restoreNext, batchPulse);
    else
      restoreNext();
    if (restoring.HasQuestion()) restoring.stop = !progress.GoOnAfterDiskFull(restoring.TakeQuestion());
    progress.Pulse();
  }
  log.End(summary.Text());
  summary.logFailure = log.Failure();
  return summary;
}

}  // namespace pelvar
