#include "engine/store/fail_safe_copy.h"

#include "engine/base/path_text.h"
#include "engine/base/numbered_error.h"
#include "engine/base/same_text.h"
#include "engine/store/hashed_copy.h"

namespace pelvar {

namespace {

// The one file the folder holds while a copy is made.
constexpr const char* kCopyName = "copy.tmp";
// Without the folder: the temporary name beside an older copy, and the one
// for a file of that name.
constexpr const char* kTempCopyName = "~Vuvuver.tmp";
constexpr const char* kOtherTempCopyName = "~Vuvuver.tm2";
// What the platform's long-path form adds in front of a path (`\\?\UNC\`
// less the `\\` it replaces).
constexpr std::size_t kLongFormPrefix = 6;

}  // namespace

FailSafeCopy::FailSafeCopy(FileSystem& fs, std::string destinationDir)
    : fs_(fs), dir_(std::move(destinationDir)) {}

FailSafeCopy::~FailSafeCopy() { End(); }

void FailSafeCopy::Begin() {
  End();
  // Left only by a killed run that had to take the second name.
  const std::string other = dir_ + kOtherPrivateFolderName;
  int attributes = -1;
  try {
    attributes = fs_.GetAttributes(other);
  } catch (const NumberedError&) {
  }
  if (attributes >= 0 && (attributes & kDirectory)) {
    Empty(other);
    try {
      fs_.RemoveEmptyDirectory(other);
    } catch (const NumberedError&) {
    }
  }
  Open(kPrivateFolderName, true);
}

void FailSafeCopy::Open(const char* name, bool staleFileThere) {
  const std::string folder = dir_ + name;
  // Where the file inside could not be named, the copies go without the folder.
  if (Utf16Length(folder) + 1 + Utf16Length(kCopyName) + kLongFormPrefix >= kLongestPath) return;
  try {
    fs_.MakeDirectory(folder);
  } catch (const NumberedError&) {
    int attributes = -1;
    try {
      attributes = fs_.GetAttributes(folder);
    } catch (const NumberedError&) {
    }
    if (attributes < 0) return;  // it cannot be made
    if (attributes & kDirectory) {
      Empty(folder);  // left by a run that was killed
    } else {
      // At the start of a run it is a temporary file left by a killed run
      // (of the form without the folder), and a read-only one would refuse
      // every copy; later on it is a copy this run made.
      if (!staleFileThere) return;
      Discard(folder);
      try {
        fs_.MakeDirectory(folder);
      } catch (const NumberedError&) {
        return;
      }
    }
  }
  // Out of the user's sight; a folder that stays visible works as well.
  try {
    fs_.SetAttributes(folder, kHidden);
  } catch (const NumberedError&) {
  }
  folder_ = folder;
  folderName_ = name;
}

void FailSafeCopy::Empty(const std::string& folder) {
  std::vector<std::string> names;
  try {
    names = fs_.List(folder + "\\*.*", ListFilter::kEverything);
  } catch (const NumberedError&) {
    return;
  }
  for (const std::string& name : names) {
    if (name == "." || name == "..") continue;
    const std::string path = folder + "\\" + name;
    int attributes = 0;
    try {
      attributes = fs_.GetAttributes(path);
    } catch (const NumberedError&) {
      continue;
    }
    // The run makes no folder in it: one found there is removed only when
    // empty, never followed into.
    if (attributes & kDirectory) {
      try {
        fs_.RemoveEmptyDirectory(path);
      } catch (const NumberedError&) {
      }
    } else {
      Discard(path);
    }
  }
}

void FailSafeCopy::End() {
  if (folder_.empty()) return;
  const std::string folder = folder_;
  folder_.clear();
  folderName_.clear();
  Discard(folder + "\\" + kCopyName);  // left only when a removal failed
  try {
    fs_.RemoveEmptyDirectory(folder);
  } catch (const NumberedError&) {
  }
}

CopyHash FailSafeCopy::Copy(const std::string& source, const std::string& target, const BeforeMove& beforeMove) {
  if (folder_.empty()) return CopyBeside(source, target, beforeMove);
  if (!SameTextIgnoringCase(std::string(NameAfterLastBackslash(target)), folderName_))
    return CopyAndMove(source, folder_ + "\\" + kCopyName, target, beforeMove);
  // The folder stands where this file goes: it makes way (it is empty
  // between two files), and the copies after this one take the other name.
  const char* other = folderName_ == kPrivateFolderName ? kOtherPrivateFolderName : kPrivateFolderName;
  End();
  CopyHash hash;
  try {
    hash = CopyBeside(source, target, beforeMove);
  } catch (const NumberedError&) {
    Open(other, false);
    throw;
  }
  Open(other, false);
  return hash;
}

CopyHash FailSafeCopy::CopyAndMove(const std::string& source, const std::string& temp, const std::string& target,
                                   const BeforeMove& beforeMove) {
  try {
    // The name is free but for a removal that failed: a copy that need not
    // look for an older file first costs one lookup less.
    std::optional<CopyHash> hash = HashedCopy(fs_, source, temp, false);
    if (!hash) hash = HashedCopy(fs_, source, temp, true);
    if (beforeMove) beforeMove(*hash);
    fs_.Replace(temp, target);
    return *hash;
  } catch (const NumberedError&) {
    // Before the policy asks: the question may end the process.
    Discard(temp);
    throw;
  }
}

// An older copy is replaced through a temporary name beside it; a new file
// is copied straight to its name, and a part of it removed.
CopyHash FailSafeCopy::CopyBeside(const std::string& source, const std::string& target, const BeforeMove& beforeMove) {
  // Whoever must see the copy before it holds its name goes the long way.
  if (!beforeMove) {
    try {
      if (std::optional<CopyHash> hash = HashedCopy(fs_, source, target, false)) return *hash;
    } catch (const NumberedError& e) {
      // Only these fail while writing, so the name was free and the part is ours.
      if (e.Number() == kDiskFull || e.Number() == kDeviceIO) Discard(target);
      throw;
    }
  }
  const char* name =
      SameTextIgnoringCase(std::string(NameAfterLastBackslash(target)), kTempCopyName) ? kOtherTempCopyName : kTempCopyName;
  return CopyAndMove(source, dir_ + name, target, beforeMove);
}

void FailSafeCopy::Discard(const std::string& path) { DiscardFile(fs_, path); }

void DiscardFile(FileSystem& fs, const std::string& path) {
  try {
    fs.Delete(path);
    return;
  } catch (const NumberedError& e) {
    if (e.Number() == kFileNotFound || e.Number() == kPathNotFound) return;
  }
  // The copy of a read-only source is read-only, which the platform will not delete.
  try {
    fs.SetAttributes(path, 0);
    fs.Delete(path);
  } catch (const NumberedError&) {
  }
}

}  // namespace pelvar
