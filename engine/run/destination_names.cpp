#include "engine/run/destination_names.h"

#include <unordered_map>

namespace pelvar {

std::string NumberedName(const std::string& name, std::int64_t number) {
  const std::string mark = " (" + std::to_string(number) + ")";
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return name + mark;
  return name.substr(0, dot) + mark + name.substr(dot);
}

namespace {

std::string FoldedName(const std::string& foldedPath) {
  const size_t slash = foldedPath.find_last_of('\\');
  return slash == std::string::npos ? foldedPath : foldedPath.substr(slash + 1);
}

}  // namespace

std::vector<DestinationName> NameDestinations(const std::vector<FileTableEntry>& rows,
                                              const std::string& destinationDir, const CaseFold& fold) {
  std::vector<std::string> foldedPaths(rows.size());
  // Folded name -> the row whose file is written under it. Every row's own
  // name is claimed first, so a real "notes (2).txt" keeps its name and a
  // numbered copy passes it by.
  std::unordered_map<std::string, size_t> holder;
  holder.reserve(rows.size() * 2);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].Path.empty()) continue;
    foldedPaths[i] = fold(rows[i].Path);
    holder.emplace(FoldedName(foldedPaths[i]), i);
  }

  std::vector<DestinationName> names(rows.size());
  std::unordered_map<std::string, size_t> firstRowOfPath;
  firstRowOfPath.reserve(rows.size());
  // Folded name -> the next number to try for it.
  std::unordered_map<std::string, std::int64_t> nextNumber;
  for (size_t i = 0; i < rows.size(); ++i) {
    DestinationName& name = names[i];
    if (rows[i].Path.empty()) {
      name.target = destinationDir;
      continue;
    }
    auto [same, isFirst] = firstRowOfPath.emplace(foldedPaths[i], i);
    if (!isFirst) {
      // The same file named twice is copied twice under one name.
      name = names[same->second];
      continue;
    }
    const std::string own = FileTable::FileName(rows[i].Path);
    const std::string foldedOwn = FoldedName(foldedPaths[i]);
    const size_t holderRow = holder.at(foldedOwn);
    if (holderRow == i) {
      name.target = destinationDir + own;
      continue;
    }
    std::int64_t& number = nextNumber.try_emplace(foldedOwn, 2).first->second;
    std::string candidate;
    for (;; ++number) {
      candidate = NumberedName(own, number);
      if (holder.emplace(fold(candidate), i).second) break;
    }
    ++number;
    name.target = destinationDir + candidate;
    name.numbered = true;
    name.takenName = FileTable::FileName(rows[holderRow].Path);
    name.takenBy = rows[holderRow].Path;
  }
  return names;
}

}  // namespace pelvar
