/*
 * Builds the lists in memory: each is parsed from its file, then matched with one listing of its
 * folder, so that lengths[i] belongs to index.lines[i]. The backup's own index is put in first,
 * and IsVersion relies on that by taking position 0 for current copies and the rest for versions.
 * A CheckItem is just a pair of positions, so it holds only while no list or line is added,
 * removed or moved.
 */
#include "engine/check/backup_lists.h"

#include "engine/base/numbered_error.h"
#include "engine/store/version_folders.h"

namespace pelvar {

namespace {

// The lengths of the list's files, from one listing of their folder.
void FillLengths(FileSystem& fs, NamedList& list, const std::function<void()>& pulse) {
  std::unordered_map<std::string, std::int64_t> listed;
  fs.Patiently(
      [&] {
        fs.ListEachDetails(list.folder + "*.*", ListFilter::kEverything, [&](const FileDetails& entry) {
          // Directories are left out, so a folder bearing a copy's name does not pass for the
          // copy.
          if (!(entry.attributes & kDirectory)) listed.emplace(fs.FoldCase(entry.name), entry.length);
        });
      },
      pulse);
  // Every line starts as missing, and only a name found in the listing replaces the -1; an empty
  // file gets 0 and so still counts as there.
  list.lengths.assign(list.index.lines.size(), -1);
  for (std::size_t i = 0; i < list.index.lines.size(); ++i) {
    const auto found = listed.find(fs.FoldCase(std::string(list.index.Text(list.index.lines[i].name))));
    if (found != listed.end()) list.lengths[i] = found->second;
  }
}

BackupIndex ReadList(FileSystem& fs, const std::string& path, const std::function<void()>& pulse) {
  std::string bytes;
  // Only the read runs inside Patiently, whose work may do nothing but file system calls; the
  // parsing gets pulse itself.
  fs.Patiently([&] { bytes = fs.ReadBytes(path); }, pulse);
  return ParseIndex(std::move(bytes), pulse);
}

}  // namespace

BackupLists BackupLists::Read(FileSystem& fs, const std::string& backupDir, const std::function<void()>& pulse) {
  BackupLists lists;
  lists.backupDir_ = backupDir;
  NamedList index;
  index.folder = backupDir;
  index.path = backupDir + kIndexFileName;
  index.index = ReadList(fs, index.path, pulse);
  FillLengths(fs, index, pulse);
  lists.lists_.push_back(std::move(index));
  for (const RunFolder& run : ListRunFolders(fs, backupDir, pulse)) {
    NamedList list;
    list.runFolder = run.name;
    list.folder = backupDir + kVersionsFolderName + "\\" + run.name + "\\";
    list.path = list.folder + kIndexFileName;
    // Covers only the reading of the list. A failure while listing the folder in FillLengths goes
    // on to the caller, as does one with the main index.
    try {
      list.index = ReadList(fs, list.path, pulse);
    } catch (const NumberedError&) {
      continue;  // a run folder of the time before the lists, or one being pruned
    }
    FillLengths(fs, list, pulse);
    lists.lists_.push_back(std::move(list));
  }
  return lists;
}

std::string BackupLists::PathOf(const CheckItem& item) const {
  const NamedList& list = lists_[item.list];
  return list.folder + std::string(list.index.Text(list.index.lines[item.line].name));
}

std::string BackupLists::ShownName(const CheckItem& item) const {
  const NamedList& list = lists_[item.list];
  const std::string name(list.index.Text(list.index.lines[item.line].name));
  if (list.runFolder.empty()) return name;
  return std::string(kVersionsFolderName) + "\\" + list.runFolder + "\\" + name;
}

std::string BackupLists::SourceOf(const CheckItem& item) const {
  const NamedList& list = lists_[item.list];
  return list.index.KeptSource(list.index.lines[item.line]);
}

std::vector<CheckItem> BackupLists::All() const {
  std::vector<CheckItem> items;
  for (std::uint32_t l = 0; l < lists_.size(); ++l)
    for (std::uint32_t i = 0; i < lists_[l].index.lines.size(); ++i) {
      // A name given to a source no run has copied yet holds no copy to check.
      const IndexLine& line = lists_[l].index.lines[i];
      // Both signs must be absent: a line with copied at 0 but a known hash is still checked.
      if (line.copied == 0 && !line.Hash().known) continue;
      items.push_back(CheckItem{l, i});
    }
  return items;
}

std::uint64_t BackupLists::TotalBytes() const {
  std::uint64_t total = 0;
  for (const NamedList& list : lists_)
    for (std::int64_t length : list.lengths)
      if (length > 0) total += static_cast<std::uint64_t>(length);
  return total;
}

}  // namespace pelvar
