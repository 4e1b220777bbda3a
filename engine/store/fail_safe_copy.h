#pragma once
// The copies of one run, each made so that the destination holds the old
// copy or the new one (or nothing, for a new file), never a part of it,
// whatever moment the process ends.
//
// Every file is copied into a small hidden folder of the destination
// directory first and then moved into place in one step. The folder is
// private, so making a name in it is cheap even where the destination holds
// many files; it is empty between two files, and removed at the end of the
// run. Where it cannot be made, an older copy is replaced through a
// temporary name beside it and a new file is copied straight to its name
// (a part of it removed when the copy fails while writing).
#include <functional>
#include <string>

#include "engine/base/platform.h"
#include "engine/store/copy_hash.h"

namespace pelvar {

// The private folder's name in the destination; the second serves the rest
// of a run that copies a file of the first name.
inline constexpr const char* kPrivateFolderName = "~Vuvuver.tmp";
inline constexpr const char* kOtherPrivateFolderName = "~Vuvuver.tm2";

// Deletes a file if it is there, a read-only one too; never throws.
void DiscardFile(FileSystem& fs, const std::string& path);

class FailSafeCopy {
 public:
  // `destinationDir` ends in a backslash.
  FailSafeCopy(FileSystem& fs, std::string destinationDir);
  ~FailSafeCopy();
  FailSafeCopy(const FailSafeCopy&) = delete;
  FailSafeCopy& operator=(const FailSafeCopy&) = delete;

  // Before the first copy: makes the folder, or empties and reuses one left
  // by a run that was killed. Never throws.
  void Begin();
  // What runs once a new copy is whole, before it takes its name, given the
  // hash of its bytes; what it throws ends the copy as a failed move does.
  using BeforeMove = std::function<void(const CopyHash& hash)>;
  // Copies `source` to `target` (a name in the destination directory) and
  // gives the hash of the bytes the copy holds; throws the NumberedError of
  // the copy or of the move into place, after removing what it made.
  // `beforeMove` runs only where the copy goes through the folder (or a
  // temporary name): a new file copied straight to its name has no moment
  // before it holds its name.
  CopyHash Copy(const std::string& source, const std::string& target, const BeforeMove& beforeMove = nullptr);
  // After the last copy, or when the run stops: removes the folder. Never
  // throws; may be called more than once.
  void End();

  // The folder's path while copies go through it; empty otherwise.
  const std::string& Folder() const { return folder_; }

 private:
  // `staleFileThere`: a file of that name is a temporary one to discard.
  void Open(const char* name, bool staleFileThere);
  void Empty(const std::string& folder);
  // Copies `source` to `temp`, then moves that over `target`.
  CopyHash CopyAndMove(const std::string& source, const std::string& temp, const std::string& target,
                       const BeforeMove& beforeMove = nullptr);
  CopyHash CopyBeside(const std::string& source, const std::string& target, const BeforeMove& beforeMove);
  // Deletes a file if it is there, a read-only one too; never throws.
  void Discard(const std::string& path);

  FileSystem& fs_;
  const std::string dir_;
  std::string folder_;
  std::string folderName_;
};

}  // namespace pelvar
