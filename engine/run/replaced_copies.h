#pragma once
// The copies a run writes over, kept: before a new copy takes the place of
// one whose length or last-write time differs, the old one is kept under the
// run's folder of the versions folder. A copy that is the same, a new file,
// and every copy of a job that keeps none go through the fail-safe copy as
// they always did.
//
// Where the volume keeps second names (hard links), the fail-safe copy makes
// the new copy whole, the old copy is given a second name in the run's
// folder, and the new one then replaces it under its own name as ever: the
// backup name never goes missing, which is what makes a new name cheap to
// look for on some file systems. A kill between the two leaves the old copy
// under both names, whole (the next run may keep it once more). A read-only
// old copy goes the other way: its read-only bit, shared by both names,
// would be cleared for the replace.
//
// Without second names (decided at the first link a run tries), the moves,
// in order: the new copy is made whole in the private folder
// under "~" + its backup name; the old copy is renamed into the run's
// folder; the new one is moved to the backup name. A kill before the second
// step leaves the old copy under its name (the private folder is emptied by
// the next run); a kill after it leaves the version whole and the new copy
// whole in the private folder while its name holds nothing: the next run
// moves it there (Repair) before anything else is copied.
#include <cstddef>
#include <string>

#include "engine/base/platform.h"
#include "engine/run/destination_listing.h"
#include "engine/store/fail_safe_copy.h"

namespace pelvar {

class ReplacedCopies {
 public:
  // `destinationDir` ends in a backslash; `runStart` names the run's folder;
  // `keepDays` 0 keeps no copy.
  ReplacedCopies(FileSystem& fs, FailSafeCopy& copier, std::string destinationDir, const DateTime& runStart,
                 int keepDays);

  // Before the copier's Begin: a new copy a killed run left whole in the
  // private folder is moved to its backup name where that name holds
  // nothing. Never throws.
  static void Repair(FileSystem& fs, const std::string& destinationDir);

  // Copies `source` to `target` (a name in the destination directory),
  // keeping the copy there first when it differs; throws as the fail-safe
  // copy does, leaving the old copy under its name.
  // What the destination holds, from its listing at the start of the
  // copies: a name surely not there has no old copy to look at.
  void Know(DestinationListing listing) { listing_ = std::move(listing); }

  // Gives the hash of the new copy's bytes.
  CopyHash Copy(const std::string& source, const std::string& target);

  // The copies kept by this run.
  size_t Kept() const { return kept_; }
  // Whether the last Copy kept the old copy in the run's folder (under the
  // backup name, in RunFolderPath()).
  bool KeptLast() const { return keptLast_; }
  // The run's folder once a copy was kept there; empty before.
  const std::string& RunFolderPath() const { return runFolder_; }

 private:
  // `old` takes the old copy's stamp.
  bool Differs(const std::string& source, const std::string& target, FileStamp& old);
  // Keeps the old copy by a second name, then copies; false, having done
  // nothing, where the copy is to be kept by the moves instead.
  bool KeptByLink(const std::string& source, const std::string& target, const std::string& name, CopyHash& hash);
  CopyHash KeptByMoves(const std::string& source, const std::string& target, const std::string& waiting,
                   const std::string& name);
  // Where the old copy of `name` is kept; empty when the run's folder cannot be made.
  std::string KeptPath(const std::string& name);
  // The run's folder, made at the first copy kept; empty when it cannot be.
  const std::string& RunFolder();
  bool Made(const std::string& folder);

  FileSystem& fs_;
  FailSafeCopy& copier_;
  const std::string dir_;
  const DateTime start_;
  const int keepDays_;
  bool links_ = true;  // till the volume says it keeps no second names
  bool folderTried_ = false;
  std::string runFolder_;
  size_t kept_ = 0;
  bool keptLast_ = false;
  DestinationListing listing_;
};

}  // namespace pelvar
