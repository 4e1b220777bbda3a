#include "engine/run/file_table.h"

#include "engine/base/numbered_error.h"

namespace pelvar {

FileTable::FileTable(FileSystem& fs, Prompter& prompter) : fs_(fs), prompter_(prompter) {}

void FileTable::AddFile(const std::string& path) {
  Pulse();
  std::int64_t length = fs_.FileLength(path);
  rows_.push_back(FileTableEntry{path, length});
}

void FileTable::Report(const NumberedError& error, const std::string& path) {
  prompter_.Show("MtxAddDir:\n\n" + std::to_string(error.Number()) + ":" + error.Description() + "\n\n" + path,
                 Icon::kCritical, Buttons::kOk);
}

void FileTable::MtxAddDir(const std::string& dir) {
  std::string pattern = dir;
  if (pattern.empty() || pattern.back() != '*') pattern += "*.*";
  std::string prefix = pattern.substr(0, pattern.size() >= 3 ? pattern.size() - 3 : 0);

  // The reserved row stays, empty, when nothing fills it: the run skips it
  // but counts it.
  rows_.emplace_back();
  size_t reserved = rows_.size() - 1;
  std::vector<std::string> names;
  try {
    // A folder of many thousand files takes a while to list: the window
    // answers meanwhile.
    names = fs_.ListPatiently(pattern, ListFilter::kPlainFiles, pulse_);
    // An empty listing is an empty folder or a folder that is not there;
    // only the second is worth a word.
    if (names.empty() || names.front().empty()) {
      if (!(fs_.GetAttributes(prefix) & kDirectory)) throw NumberedError(kFileNotFound);
      return;
    }
  } catch (const NumberedError& e) {
    if (SaysNotThere(e.Number())) throw;
    Report(e, prefix);
    return;
  }
  // A folder bigger than the table so far: its rows in one step, without
  // the spare half a doubling leaves.
  if (names.size() > rows_.size() && rows_.capacity() - rows_.size() < names.size())
    rows_.reserve(rows_.size() + names.size());
  bool filled = false;
  for (const std::string& name : names) {
    if (name.empty()) break;
    Pulse();
    // Length first, as AddFile does: a file whose length cannot be read
    // leaves no row with its name, and the rest of the folder still comes.
    FileTableEntry entry{prefix + name, 0};
    try {
      entry.Length = fs_.FileLength(entry.Path);
    } catch (const NumberedError& e) {
      Report(e, entry.Path);
      continue;
    }
    if (!filled) {
      rows_[reserved] = std::move(entry);
      filled = true;
    } else {
      rows_.push_back(std::move(entry));
    }
  }
}

std::string FileTable::FileName(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return "";
  return path.substr(slash + 1);
}

void FileTable::Clear() { rows_.clear(); }

}  // namespace pelvar
