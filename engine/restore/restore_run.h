#pragma once
// Puts the chosen lines of a backup folder's index back: each file whole or
// not there (through a temporary name in its target's folder, moved into
// place in one step), with the copy's last-write time and attributes, the
// folders of its path made as needed. A file at the target that is newer
// than the copy is never written over. Each failure is kept with the
// system's reason and the restore goes on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/platform.h"
#include "engine/restore/copy_chooser.h"
#include "engine/restore/restore_catalog.h"
#include "engine/restore/restore_target.h"

namespace pelvar {

struct RestoreChoice {
  std::string intoFolder;             // empty: where they came from
  bool replaceWhenCopyNewer = false;  // false: "Leave it"
  const CopyChooser* copies = nullptr;  // null: each line's current copy
};

enum class RestoreResult : std::uint8_t { kRestored, kLeft, kFailed };

struct RestoreOutcome {
  std::size_t line = 0;
  RestoreResult result = RestoreResult::kRestored;
  std::string target;
  std::string why;  // for kLeft and kFailed: what the user reads
};

struct RestoreSummary {
  std::size_t restored = 0, skipped = 0, failed = 0;
  bool cancelled = false;  // ended before the last file: Cancel, or No after a full disk
  std::string logFailure;  // why the restore log could not be written; empty when it was
  std::vector<RestoreOutcome> notRestored;  // every kLeft and kFailed, in order
  // "Restored N files, M skipped, K failed"
  std::string Text() const;
};

// What a restore drives while it works: the window, or nothing at all for
// the command line.
class RestoreProgress {
 public:
  virtual ~RestoreProgress() = default;
  // Before each file: how many are done of how many, and which comes now.
  virtual void Restoring(std::size_t done, std::size_t total, const std::string& source) = 0;
  // Asked between two files; true ends the restore there.
  virtual bool Cancelled() = 0;
  // The first time the target's disk is full: true goes on with the rest.
  virtual bool GoOnAfterDiskFull(const std::string& message) = 0;
  // Lets the window answer (called often, however long a file takes).
  virtual void Pulse() = 0;
};

class RestoreRun {
 public:
  // The restore log "Restore Vuvuver.txt" is written in `dataDir` (with its
  // last backslash); empty: no log.
  RestoreRun(FileSystem& fs, Clock& clock, std::string dataDir);
  RestoreSummary Restore(const RestoreCatalog& catalog, const std::vector<std::size_t>& lines,
                         const RestoreChoice& choice, RestoreProgress& progress);

 private:
  FileSystem& fs_;
  Clock& clock_;
  std::string dataDir_;
};

// The restore log's name, in the data folder.
inline constexpr const char* kRestoreLogName = "Restore Vuvuver.txt";

}  // namespace pelvar
