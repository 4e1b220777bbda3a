#pragma once
// What a check of a backup folder reads: the folder's index (its current
// copies) and the list of each run folder under "Versions Vuvuver" (the
// versions kept there), each with what the folder listing says of every
// file named, so that a missing copy costs no read and the bytes to read are
// known before the first one.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/platform.h"
#include "engine/store/backup_index.h"

namespace pelvar {

struct NamedList {
  std::string folder;     // the folder its files are in, ending in a backslash
  std::string runFolder;  // empty for the index; else the run folder's name
  std::string path;       // the list's file
  BackupIndex index;
  std::vector<std::int64_t> lengths;  // by line: the file's length; -1 when the folder lacks it
};

// One copy or version to check: a line of one of the lists.
struct CheckItem {
  std::uint32_t list = 0;
  std::uint32_t line = 0;
};

class BackupLists {
 public:
  // Reads the index of `backupDir` (ending in a backslash) and the lists of
  // its run folders, and lists each folder once. Throws the failure to read
  // the index (53 when it has none); a run folder without a readable list
  // holds no version to check.
  static BackupLists Read(FileSystem& fs, const std::string& backupDir, const std::function<void()>& pulse = nullptr);

  const std::string& BackupDir() const { return backupDir_; }
  std::vector<NamedList>& Lists() { return lists_; }
  const std::vector<NamedList>& Lists() const { return lists_; }
  const NamedList& ListOf(const CheckItem& item) const { return lists_[item.list]; }
  IndexLine& LineOf(const CheckItem& item) { return lists_[item.list].index.lines[item.line]; }
  const IndexLine& LineOf(const CheckItem& item) const { return lists_[item.list].index.lines[item.line]; }
  bool IsVersion(const CheckItem& item) const { return item.list != 0; }
  // The file's full path.
  std::string PathOf(const CheckItem& item) const;
  // The backup name as the log says it: a version's with its run folder.
  std::string ShownName(const CheckItem& item) const;
  std::string SourceOf(const CheckItem& item) const;
  std::int64_t LengthOf(const CheckItem& item) const { return lists_[item.list].lengths[item.line]; }
  // Every line of every list that names a copy, the index's first (a
  // source named but never copied has none).
  std::vector<CheckItem> All() const;
  // The bytes of every file named and there.
  std::uint64_t TotalBytes() const;

 private:
  std::string backupDir_;
  std::vector<NamedList> lists_;  // the index first
};

}  // namespace pelvar
