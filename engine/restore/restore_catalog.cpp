/*
 * Loads a backup's index, cuts it down to the lines a restore can take and tells how each stands
 * against its source. Read builds the catalog with its states unknown; Survey lists the backup
 * folder, then the source folders, and fills the states in. Callers count lines by their position
 * in lines_, which At maps to the index's own lines, so lines_ and states_ must stay parallel.
 * Damage marks are held apart and win over a surveyed state, so a later Survey does not lose them.
 */
#include "engine/restore/restore_catalog.h"

#include <algorithm>

#include "engine/base/numbered_error.h"
#include "engine/restore/folded_lookup.h"
#include "engine/restore/folder_listing.h"
#include "engine/restore/restore_texts.h"
#include "engine/store/source_line_choice.h"

namespace pelvar {

namespace {

constexpr size_t kPulseEvery = 512;

}  // namespace

// Repeated backup names are dropped before one line per source is chosen. The other way round, a
// source could be given to a line whose name belongs to an earlier line, and so to another
// source's copy.
RestoreCatalog RestoreCatalog::Read(FileSystem& fs, const std::string& backupDir,
                                    const std::function<void()>& pulse) {
  RestoreCatalog catalog;
  catalog.dir_ = backupDir;
  if (catalog.dir_.empty() || catalog.dir_.back() != '\\') catalog.dir_ += '\\';
  std::string bytes;
  fs.Patiently([&] { bytes = fs.ReadBytes(catalog.dir_ + kIndexFileName); }, pulse);
  catalog.index_ = ParseIndex(std::move(bytes), pulse);
  // An index with no lines and nothing unreadable passes the check below and gives a catalog of
  // size 0.
  BackupIndex& index = catalog.index_;
  // A file of that name that is no index at all.
  if (index.lines.empty() && !index.unreadable.empty())
    throw NumberedError(kTypeMismatch, "No line of it is a line of an index");
  const auto fold = [&fs](const std::string& text) { return fs.FoldCase(text); };

  // A name an earlier line holds is not read, as the backup keeps such a line.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> names;
  // Only a hash and a line number are held per name. Sorting the pairs brings equal hashes
  // together with the earlier line first, which decides who keeps the name.
  names.reserve(index.lines.size());
  for (size_t i = 0; i < index.lines.size(); ++i) {
    if (pulse && i % kPulseEvery == 0) pulse();
    names.emplace_back(FoldedHash(fold(std::string(index.Text(index.lines[i].name)))), static_cast<std::uint32_t>(i));
  }
  std::sort(names.begin(), names.end());
  std::vector<bool> dropped(index.lines.size(), false);
  for (size_t i = 1; i < names.size(); ++i) {
    if (names[i].first != names[i - 1].first) continue;
    const std::string folded = fold(std::string(index.Text(index.lines[names[i].second].name)));
    // Walks back through the pairs of the same hash. Dropped lines can be skipped, since each has
    // the name of an earlier line that was kept and is compared too.
    for (size_t j = i; j-- > 0 && names[j].first == names[i].first;)
      if (!dropped[names[j].second] && fold(std::string(index.Text(index.lines[names[j].second].name))) == folded) {
        dropped[names[i].second] = true;
        break;
      }
  }
  // Swapping with an empty vector gives the memory back now, which clear() would not promise.
  std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(names);
  if (std::find(dropped.begin(), dropped.end(), true) != dropped.end()) {
    std::vector<IndexLine> kept;
    for (size_t i = 0; i < index.lines.size(); ++i) {
      if (dropped[i]) ++catalog.unreadable_;
      else kept.push_back(index.lines[i]);
    }
    index.lines.swap(kept);
  }
  // The count takes in both the lines that could not be parsed and those dropped for a repeated
  // name.
  catalog.unreadable_ += index.unreadable.size();
  std::vector<TextPiece>().swap(index.unreadable);

  // One line per source, by the rule the backup's naming keeps too.
  const auto holding = LinesHoldingSources(index, fold, pulse);
  catalog.lines_.reserve(holding.size());
  for (const auto& held : holding) catalog.lines_.push_back(held.second);
  // Puts the chosen lines in ascending index position, so that catalog line numbers follow the
  // index whatever order the choice came in.
  std::sort(catalog.lines_.begin(), catalog.lines_.end());
  catalog.states_.assign(catalog.lines_.size(), LineState::kUnknown);
  return catalog;
}

const std::string& RestoreCatalog::BackupDir() const { return dir_; }
std::size_t RestoreCatalog::size() const { return lines_.size(); }
std::string RestoreCatalog::Source(std::size_t line) const { return index_.KeptSource(At(line)); }
std::string_view RestoreCatalog::BackupName(std::size_t line) const { return index_.Text(At(line).name); }
std::string RestoreCatalog::CopyPath(std::size_t line) const { return dir_ + std::string(BackupName(line)); }
std::uint64_t RestoreCatalog::Copied(std::size_t line) const { return At(line).copied; }
// Asks with an empty version path, so damage to a kept version alone does not change the line's
// state. A line out of range makes at() throw.
LineState RestoreCatalog::State(std::size_t line) const {
  return Damaged(line) ? LineState::kDamagedInBackup : states_.at(line);
}
CopyHash RestoreCatalog::Hash(std::size_t line) const { return At(line).Hash(); }

// Kept in order, so that a list of many lines asks quickly.
void RestoreCatalog::MarkDamaged(std::size_t line, const std::string& versionPath) {
  if (line >= lines_.size()) return;
  const std::pair<std::uint32_t, std::string> entry{static_cast<std::uint32_t>(line), versionPath};
  // Pairs sort by line, then path, so the empty path of a current copy comes ahead of the line's
  // versions. Marking the same copy again adds nothing.
  const auto at = std::lower_bound(damaged_.begin(), damaged_.end(), entry);
  if (at == damaged_.end() || *at != entry) damaged_.insert(at, entry);
}

bool RestoreCatalog::Damaged(std::size_t line, const std::string& versionPath) const {
  return std::binary_search(damaged_.begin(), damaged_.end(),
                            std::pair<std::uint32_t, std::string>{static_cast<std::uint32_t>(line), versionPath});
}

bool RestoreCatalog::AnyDamaged(std::size_t line) const {
  // Compares the line alone, so it finds the line's first mark whichever path that has.
  const auto at = std::lower_bound(damaged_.begin(), damaged_.end(), static_cast<std::uint32_t>(line),
                                   [](const auto& entry, std::uint32_t l) { return entry.first < l; });
  return at != damaged_.end() && at->first == line;
}

std::size_t RestoreCatalog::UnreadableLines() const { return unreadable_; }
std::uint32_t RestoreCatalog::SourceFolder(std::size_t line) const { return At(line).folder; }

std::size_t RestoreCatalog::BytesHeld() const {
  std::size_t bytes = sizeof *this + index_.text.capacity() + index_.lines.capacity() * sizeof(IndexLine) +
                      lines_.capacity() * sizeof(std::uint32_t) + states_.capacity() * sizeof(LineState);
  for (const std::string& folder : index_.folders) bytes += sizeof folder + folder.capacity();
  for (const auto& entry : damaged_) bytes += sizeof entry + entry.second.capacity();
  return bytes;
}

namespace {

// Hands each entry of `folder` (with its last backslash) to `take` as it is
// read, beside the window, its name folded; none is held. False when the
// folder could not be listed through.
bool ScanFolder(FileSystem& fs, const std::string& folder, const FolderListing::Fold& fold,
                const std::function<void(const FileDetails&)>& take, const std::function<void()>& pulse) {
  // Entries read before a failure have already gone to `take`, so on false the caller must undo
  // what they set.
  try {
    fs.Patiently(
        [&] {
          // One record is reused for each entry; `take` must copy what it wants to keep.
          FileDetails folded;
          fs.ListEachDetails(folder + "*", ListFilter::kEverything, [&](const FileDetails& entry) {
            folded = entry;
            folded.name = fold(entry.name);
            take(folded);
          });
        },
        pulse);
    return true;
  } catch (const NumberedError&) {
    return false;
  }
}

}  // namespace

// Each listing is read as it comes and looked up line by line, so that the
// survey holds a few bytes a line beside the catalog, never a folder's
// names. The entries are taken beside the window: what they touch is the
// survey's own until the states are set at the end.
void RestoreCatalog::Survey(FileSystem& fs, const std::function<void()>& pulse) {
  const auto fold = [&fs](const std::string& text) { return fs.FoldCase(text); };
  struct Copy {
    std::int64_t length = -1;  // -1: not there
    FileTime lastWrite = 0;
  };
  std::vector<Copy> copies(lines_.size());
  std::vector<std::uint32_t> all(lines_.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint32_t>(i);
  {
    const FoldedLookup byName(
        all, [&](std::uint32_t line) { return fold(std::string(BackupName(line))); }, pulse);
    const bool listed = ScanFolder(
        fs, dir_, fold,
        [&](const FileDetails& entry) {
          const std::uint32_t line = byName.Find(entry.name);
          // Files the index does not name are passed over, and a folder bearing a copy's name does
          // not count as the copy.
          if (line != FoldedLookup::kNone && !(entry.attributes & kDirectory))
            copies[line] = Copy{entry.length, entry.lastWrite};
        },
        pulse);
    // Half a listing would make the copies not reached look missing beside others that look
    // present, so a failure clears them all.
    if (!listed) copies.assign(copies.size(), Copy{});
  }
  // A line whose source is not seen stays missing there (or its copy missing).
  std::vector<LineState> states(lines_.size());
  for (size_t i = 0; i < states.size(); ++i)
    states[i] = copies[i].length >= 0 ? LineState::kMissingAtSource : LineState::kCopyMissing;
  // Then each source folder once.
  std::vector<std::uint32_t>& byFolder = all;
  // The line list is no longer needed in order, so it is reused here. Sorted by folder, lines of
  // folders 0, 0, 2 become the groups [0, 2) and [2, 3), each listed once.
  std::stable_sort(byFolder.begin(), byFolder.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return At(a).folder < At(b).folder; });
  std::vector<std::uint32_t> group;
  for (size_t at = 0; at < byFolder.size();) {
    const std::uint32_t folder = At(byFolder[at]).folder;
    size_t end = at;
    while (end < byFolder.size() && At(byFolder[end]).folder == folder) ++end;
    // Lines without a folder have nothing to list and keep the state set above.
    if (folder != kNoFolder) {
      group.assign(byFolder.begin() + at, byFolder.begin() + end);
      const FoldedLookup bySource(
          group, [&](std::uint32_t line) { return fold(std::string(index_.Text(At(line).sourceName))); }, pulse);
      const bool listed = ScanFolder(
          fs, index_.folders[folder], fold,
          [&](const FileDetails& source) {
            const std::uint32_t line = bySource.Find(source.name);
            // A missing copy stays kCopyMissing even when its source is there.
            if (line == FoldedLookup::kNone || copies[line].length < 0) return;
            FileDetails copy;
            copy.length = copies[line].length;
            copy.lastWrite = copies[line].lastWrite;
            states[line] = StateOf(&copy, &source);
          },
          pulse);
      // A folder that could not be listed through holds nothing.
      if (!listed)
        for (const std::uint32_t line : group)
          if (copies[line].length >= 0) states[line] = LineState::kMissingAtSource;
    }
    if (pulse) pulse();
    at = end;
  }
  // Set in one swap, so a pulse that reads states during the survey sees the earlier ones whole,
  // and an exception on the way leaves them as they were.
  states_.swap(states);
}

std::string NoIndexMessage(const std::string& backupDir, const NumberedError& why) {
  return "This folder holds no index of a backup: " + backupDir + " (" + kIndexFileName + ": " + restore_text::Reason(why) + ")";
}

const char* LineStateText(LineState state) {
  // There is no default case; a value outside the enum falls through to the empty text at the end.
  switch (state) {
    case LineState::kUnknown: return "";
    case LineState::kSame: return "Same at the source";
    case LineState::kNewerAtSource: return "Newer at the source";
    case LineState::kOlderAtSource: return "Older at the source";
    case LineState::kMissingAtSource: return "Missing at the source";
    case LineState::kCopyMissing: return "Copy missing";
    case LineState::kNoCopyThen: return "No copy then";
    case LineState::kDamagedInBackup: return "Damaged in the backup";
  }
  return "";
}

}  // namespace pelvar
