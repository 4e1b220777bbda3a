#include "engine/file_table.h"

#include "engine/numbered_error.h"

namespace pelvar {

FileTable::FileTable(FileSystem& fs, Prompter& prompter) : fs_(fs), prompter_(prompter) {}

void FileTable::AddFile(const std::string& path) {
  std::int64_t length = fs_.FileLength(path);
  rows_.push_back(FileTableEntry{path, length});
}

void FileTable::MtxAddDir(const std::string& dir) {
  std::string pattern = dir;
  if (pattern.empty() || pattern.back() != '*') pattern += "*.*";
  std::string prefix = pattern.substr(0, pattern.size() >= 3 ? pattern.size() - 3 : 0);

  // The reserved row stays, empty, when nothing fills it: the run skips it
  // but counts it.
  rows_.emplace_back();
  size_t reserved = rows_.size() - 1;
  try {
    bool first = true;
    for (const std::string& name : fs_.List(pattern, ListFilter::kPlainFiles)) {
      if (name.empty()) break;
      // Length first, as AddFile does: a file whose length cannot be read
      // leaves no row with its name.
      FileTableEntry entry{prefix + name, 0};
      entry.Length = fs_.FileLength(entry.Path);
      if (first) {
        rows_[reserved] = std::move(entry);
        first = false;
      } else {
        rows_.push_back(std::move(entry));
      }
    }
  } catch (const NumberedError& e) {
    prompter_.Show("MtxAddDir:\n\n" + std::to_string(e.Number()) + ":" + e.Description(),
                   Icon::kCritical, Buttons::kOk);
  }
}

std::string FileTable::FileName(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return "";
  return path.substr(slash + 1);
}

void FileTable::Clear() { rows_.clear(); }

}  // namespace pelvar
