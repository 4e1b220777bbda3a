/*
 * Merges new index lines into a run folder's own list and reads the hashes back from it. Lines
 * gathered by Add stay in memory until Write, which reads the old list, writes old and new lines
 * to the temporary file and then swaps it in. Both directions go through ParseIndex and compare
 * names by FoldCase, so a lookup in the returned map needs a folded name too.
 */
#include "engine/store/version_list.h"

#include <memory>
#include <unordered_set>

#include "engine/store/backup_index.h"

namespace pelvar {

namespace {

std::string ListPath(const std::string& runFolder) { return runFolder + "\\" + kIndexFileName; }

// The backup name a line's text starts with.
std::string NameOf(const std::string& lineText) { return lineText.substr(0, lineText.find('\t')); }

}  // namespace

void VersionList::Add(std::string lineText) { lines_.push_back(std::move(lineText)); }

std::optional<NumberedError> VersionList::Write(FileSystem& fs, const std::string& runFolder,
                                                const std::string& privateFolder,
                                                const std::function<void()>& pulse) const {
  if (lines_.empty()) return std::nullopt;
  const std::string path = ListPath(runFolder);
  const std::string temp = privateFolder + "\\" + kVersionListTempName;
  std::unique_ptr<TextFile> file;
  try {
    std::string bytes;
    try {
      // When no list exists, bytes stays empty and the merge starts from nothing.
      fs.Patiently([&] { bytes = fs.ReadBytes(path); }, pulse);
    } catch (const NumberedError& e) {
      // No list yet; any other failure leaves the one there alone.
      if (!SaysNotThere(e.Number())) return e;
    }
    const BackupIndex earlier = ParseIndex(std::move(bytes), pulse);
    std::unordered_set<std::string> listed;
    std::vector<std::uint32_t> order;
    for (std::uint32_t i = 0; i < earlier.lines.size(); ++i) {
      listed.insert(fs.FoldCase(std::string(earlier.Text(earlier.lines[i].name))));
      order.push_back(i);
    }
    file = fs.CreateText(temp);
    WriteIndexText(earlier, order, FileRows(), [&](const std::string& piece) { file->Write(piece); });
    std::string added;
    // insert reports false for a name seen before, whether in the old list or among the added
    // lines, so the first line wins.
    for (const std::string& line : lines_)
      if (listed.insert(fs.FoldCase(NameOf(line))).second) added += line + "\r\n";
    file->Write(added);
    // Must come before Replace: closing reports a late write failure while the old list is still
    // in place.
    file->Close();
    fs.Patiently([&] { fs.Replace(temp, path); }, pulse);
    return std::nullopt;
  } catch (const NumberedError& e) {
    // Closed first: an open file cannot be deleted.
    try {
      if (file) file->Close();
    } catch (const NumberedError&) {
    }
    try {
      // The temporary file may not exist yet, and a failure here must not hide the first error,
      // which is returned below.
      fs.Delete(temp);
    } catch (const NumberedError&) {
    }
    return e;
  }
}

std::unordered_map<std::string, CopyHash> ReadVersionList(FileSystem& fs, const std::string& runFolder,
                                                          const std::function<void()>& pulse) {
  std::unordered_map<std::string, CopyHash> hashes;
  std::string bytes;
  try {
    fs.Patiently([&] { bytes = fs.ReadBytes(ListPath(runFolder)); }, pulse);
  } catch (const NumberedError&) {
    return hashes;
  }
  const BackupIndex list = ParseIndex(std::move(bytes), pulse);
  for (const IndexLine& line : list.lines)
    hashes.emplace(fs.FoldCase(std::string(list.Text(line.name))), line.Hash());
  return hashes;
}

}  // namespace pelvar
