#pragma once
// The index of a backup folder as a restore reads it: one line per backup
// name, the source it was copied from, when, and how the copy and its source
// stand now. Kept small (a few bytes a line over the texts themselves): the
// restore window holds one for an index of many thousand lines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/restore/line_state.h"
#include "engine/store/backup_index.h"

namespace pelvar {

class RestoreCatalog {
 public:
  // Reads the index of `backupDir` (with or without its last backslash).
  // Throws a NumberedError when the folder holds no index or it cannot be
  // read; see NoIndexMessage for what the user is told.
  static RestoreCatalog Read(FileSystem& fs, const std::string& backupDir,
                             const std::function<void()>& pulse = nullptr);

  // The backup folder, with its last backslash.
  const std::string& BackupDir() const;
  // The lines a restore can take, one per source: a source listed on two
  // lines is the line copied last (ties: the first by backup name).
  std::size_t size() const;
  std::string Source(std::size_t line) const;
  std::string_view BackupName(std::size_t line) const;
  std::string CopyPath(std::size_t line) const;  // BackupDir() + BackupName(line)
  std::uint64_t Copied(std::size_t line) const;  // yyyymmddhhmm local time; 0: never copied
  // The line's state; "Damaged in the backup" once a restore found its
  // current copy damaged.
  LineState State(std::size_t line) const;
  // The hash of the line's current copy, as the index gives it; not known
  // for a copy of before the hashes.
  CopyHash Hash(std::size_t line) const;
  // Lines of the file that were not read (edited by hand, say).
  std::size_t UnreadableLines() const;

  // Looks at every copy and every source (one listing per folder, not one
  // call per file) and sets each line's state; `pulse` now and then.
  void Survey(FileSystem& fs, const std::function<void()>& pulse = nullptr);

  // A restore found the line's copy damaged: its current copy (`versionPath`
  // empty), or the kept version of that path. Kept through a survey: the
  // copy in the backup stays as it is.
  void MarkDamaged(std::size_t line, const std::string& versionPath = std::string());
  bool Damaged(std::size_t line, const std::string& versionPath = std::string()) const;
  // Whether any copy of the line was found damaged.
  bool AnyDamaged(std::size_t line) const;

  // The source's folder: lines of one folder share it (a restore takes
  // them together).
  std::uint32_t SourceFolder(std::size_t line) const;
  // The memory the catalog holds, for the benchmark's bytes per line.
  std::size_t BytesHeld() const;

 private:
  const IndexLine& At(std::size_t line) const { return index_.lines[lines_[line]]; }

  std::string dir_;
  BackupIndex index_;
  std::vector<std::uint32_t> lines_;  // the index's lines taken, in the order read
  std::vector<LineState> states_;
  std::size_t unreadable_ = 0;
  // The copies found damaged (few): a line, and the version's path (empty:
  // its current copy).
  std::vector<std::pair<std::uint32_t, std::string>> damaged_;
};

// "This folder holds no index of a backup: " + the folder and why.
std::string NoIndexMessage(const std::string& backupDir, const NumberedError& why);

// A line's state as the list shows it ("Same at the source", ...).
const char* LineStateText(LineState state);

}  // namespace pelvar
