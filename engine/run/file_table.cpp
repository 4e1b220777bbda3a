#include "engine/run/file_table.h"

#include "engine/base/path_text.h"

#include "engine/base/numbered_error.h"

namespace pelvar {

FileTable::FileTable(FileSystem& fs, Prompter& prompter) : fs_(fs), prompter_(prompter) {}

void FileTable::AddFile(const std::string& path) {
  Pulse();
  std::int64_t length = fs_.FileLength(path);
  rows_.Add(path, length);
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
  rows_.Add("", 0);
  const size_t reserved = rows_.size() - 1;
  NameList names;
  try {
    // A folder of many thousand files takes a while to list: the window
    // answers meanwhile.
    names = fs_.ListPatiently(pattern, ListFilter::kPlainFiles, pulse_);
    // An empty listing is an empty folder or a folder that is not there;
    // only the second is worth a word.
    if (names.empty() || names.Front().empty()) {
      if (!(fs_.GetAttributes(prefix) & kDirectory)) throw NumberedError(kFileNotFound);
      return;
    }
  } catch (const NumberedError& e) {
    if (SaysNotThere(e.Number())) throw;
    Report(e, prefix);
    return;
  }
  bool filled = false, ended = false;
  names.ForEach([&](std::string_view name) {
    if (ended || (ended = name.empty())) return;
    Pulse();
    // Length first, as AddFile does: a file whose length cannot be read
    // leaves no row with its name, and the rest of the folder still comes.
    const std::string path = prefix + std::string(name);
    std::int64_t length = 0;
    try {
      length = fs_.FileLength(path);
    } catch (const NumberedError& e) {
      Report(e, path);
      return;
    }
    if (!filled) {
      rows_.Fill(reserved, prefix, name, length);
      filled = true;
    } else {
      rows_.Add(prefix, name, length);
    }
  });
}

std::string FileTable::FileName(const std::string& path) { return std::string(NameAfterLastBackslash(path)); }

void FileTable::Clear() { rows_.Clear(); }

}  // namespace pelvar
