#include "engine/run/replaced_copies.h"

#include <optional>

#include "engine/base/numbered_error.h"
#include "engine/base/path_text.h"
#include "engine/base/same_text.h"
#include "engine/store/hashed_copy.h"
#include "engine/store/version_folders.h"

namespace pelvar {

namespace {

// In the private folder, the new copy waiting for its backup name; the
// folder's own files (copy.tmp, index.tmp) never start so.
constexpr char kWaitingMark = '~';
// What the platform's long-path form adds in front of a path.
constexpr std::size_t kLongFormPrefix = 6;

}  // namespace

ReplacedCopies::ReplacedCopies(FileSystem& fs, FailSafeCopy& copier, std::string destinationDir,
                               const DateTime& runStart, int keepDays)
    : fs_(fs), copier_(copier), dir_(std::move(destinationDir)), start_(runStart), keepDays_(keepDays) {}

void ReplacedCopies::Repair(FileSystem& fs, const std::string& destinationDir) {
  for (const char* folderName : {kPrivateFolderName, kOtherPrivateFolderName}) {
    const std::string folder = destinationDir + folderName;
    std::vector<std::string> names;
    try {
      names = fs.List(folder + "\\" + kWaitingMark + "*", ListFilter::kEverything);
    } catch (const NumberedError&) {
      continue;
    }
    for (const std::string& waiting : names) {
      if (waiting.size() < 2 || waiting[0] != kWaitingMark) continue;
      const std::string target = destinationDir + waiting.substr(1);
      try {
        fs.GetAttributes(target);
        continue;  // the old copy is still there: the kill came before it was kept
      } catch (const NumberedError& e) {
        if (!SaysNotThere(e.Number())) continue;
      }
      try {
        fs.Rename(folder + "\\" + waiting, target);
      } catch (const NumberedError&) {
        // Left to the folder's emptying; the version holds the old copy.
      }
    }
  }
}

CopyHash ReplacedCopies::Copy(const std::string& source, const std::string& target) {
  keptLast_ = false;
  const std::string& privateFolder = copier_.Folder();
  if (keepDays_ <= 0 || privateFolder.empty()) return copier_.Copy(source, target);
  const std::string name(NameAfterLastBackslash(target));
  const std::string waiting = privateFolder + "\\" + kWaitingMark + name;
  FileStamp old;
  // The folder's own name, or a name too long to wait under: as without versions.
  if (SameTextIgnoringCase(name, std::string(NameAfterLastBackslash(privateFolder))) ||
      waiting.size() + kLongFormPrefix >= kLongestPath || !Differs(source, target, old))
    return copier_.Copy(source, target);
  CopyHash hash;
  if (links_ && (old.attributes & kReadOnly) == 0 && KeptByLink(source, target, name, hash)) return hash;
  return KeptByMoves(source, target, waiting, name);
}

std::string ReplacedCopies::KeptPath(const std::string& name) {
  // The run's folder once a copy is to be kept: a copy that fails makes none.
  return RunFolder().empty() ? std::string() : RunFolder() + "\\" + name;
}

bool ReplacedCopies::KeptByLink(const std::string& source, const std::string& target, const std::string& name,
                                CopyHash& hash) {
  bool linked = false, noLinks = false;
  std::string kept;
  try {
    // Once the new copy is whole, so that a copy that fails leaves no second name.
    hash = copier_.Copy(source, target, [&](const CopyHash&) {
      kept = KeptPath(name);
      if (kept.empty()) return;  // the folder takes nothing: replaced as ever
      try {
        linked = fs_.HardLink(target, kept);
      } catch (const NumberedError&) {
        // Not kept: a run earlier in the same minute kept this name's older
        // copy there, or the folder takes nothing. Replaced as ever.
        return;
      }
      noLinks = !linked;
      if (noLinks) throw NumberedError(kInvalidCall);  // the copy made is removed
    });
  } catch (const NumberedError&) {
    if (noLinks) {
      links_ = false;
      return false;
    }
    // Nothing was replaced: the second name goes, so a retry keeps the copy once.
    if (linked) {
      try {
        fs_.Delete(kept);
      } catch (const NumberedError&) {
      }
    }
    throw;
  }
  if (linked) {
    ++kept_;
    keptLast_ = true;
  }
  return true;
}

CopyHash ReplacedCopies::KeptByMoves(const std::string& source, const std::string& target,
                                     const std::string& waiting, const std::string& name) {
  std::optional<CopyHash> hash;
  try {
    hash = HashedCopy(fs_, source, waiting, false);
    if (!hash) hash = HashedCopy(fs_, source, waiting, true);
  } catch (const NumberedError&) {
    DiscardFile(fs_, waiting);
    throw;
  }
  const std::string kept = KeptPath(name);
  try {
    if (kept.empty()) throw NumberedError(kPathNotFound);
    fs_.Rename(target, kept);
  } catch (const NumberedError&) {
    // Not kept: a run earlier in the same minute kept this name's older
    // copy there, or the folder takes nothing. Replaced in one step.
    try {
      fs_.Replace(waiting, target);
    } catch (const NumberedError&) {
      DiscardFile(fs_, waiting);
      throw;
    }
    return *hash;
  }
  try {
    fs_.Replace(waiting, target);
  } catch (const NumberedError&) {
    // The old copy goes back under its name, before the policy may ask.
    try {
      fs_.Rename(kept, target);
    } catch (const NumberedError&) {
    }
    DiscardFile(fs_, waiting);
    throw;
  }
  ++kept_;
  keptLast_ = true;
  return *hash;
}

bool ReplacedCopies::Differs(const std::string& source, const std::string& target, FileStamp& old) {
  if (!listing_.MayHold(fs_.FoldCase(std::string(NameAfterLastBackslash(target))))) return false;
  try {
    old = fs_.Stamp(target);
    return old != fs_.Stamp(source);
  } catch (const NumberedError&) {
    // No old copy, or a source that cannot be read: the copy tells of that.
    return false;
  }
}

const std::string& ReplacedCopies::RunFolder() {
  if (folderTried_) return runFolder_;
  folderTried_ = true;
  const std::string versions = dir_ + kVersionsFolderName;
  const std::string folder = versions + "\\" + RunFolderName(start_);
  if (Made(versions) && Made(folder)) runFolder_ = folder;
  return runFolder_;
}

bool ReplacedCopies::Made(const std::string& folder) {
  try {
    fs_.MakeDirectory(folder);
    return true;
  } catch (const NumberedError&) {
  }
  try {
    return (fs_.GetAttributes(folder) & kDirectory) != 0;  // there already
  } catch (const NumberedError&) {
    return false;
  }
}

}  // namespace pelvar
