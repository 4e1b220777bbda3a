/*
 * Decides which copy in a backup stands for each catalog line at a chosen moment: the current one,
 * an older version from a run folder, or none. KeptVersions::Read gathers the versions into flat
 * tables, and LookAtSources, which must follow it, adds what the source files look like now.
 * AsOfChoice takes the first version whose run folder is later than the moment, as a version
 * counts as in place until that folder's minute. Choose stores the lines' states for State to
 * return, while Chosen works out the copy on demand. OneVersion takes the same version number for
 * each line instead.
 */
#include "engine/restore/as_of_choice.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <unordered_map>

#include "engine/base/numbered_error.h"
#include "engine/base/path_text.h"
#include "engine/restore/folder_listing.h"
#include "engine/restore/restore_target.h"
#include "engine/restore/restore_texts.h"
#include "engine/store/backup_index.h"
#include "engine/store/source_line_choice.h"
#include "engine/store/version_list.h"

namespace pelvar {

namespace {

// Loops pulse at index 0, 512, 1024 and so on, which spares a call per item.
constexpr std::size_t kPulseEvery = 512;

// The month must be 1 to 12, as it indexes the table. 2000 counts as a leap year, 1900 does not.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// k must be below the line's Count; the lookups used here rely on it.
ChosenCopy VersionCopy(const RestoreCatalog& catalog, const KeptVersions& versions, std::size_t line,
                       std::size_t k) {
  ChosenCopy chosen;
  chosen.kind = ChosenCopy::Kind::kVersion;
  chosen.path = versions.Path(catalog, line, k);
  chosen.shown = versions.Shown(catalog, line, k);
  const KeptVersions::Version v = versions.At(line, k);
  chosen.details.length = v.length;
  chosen.details.lastWrite = v.lastWrite;
  chosen.details.attributes = v.attributes;
  chosen.hash = v.hash;
  return chosen;
}

// Only the hash is filled in; the other fields keep their defaults.
ChosenCopy CurrentCopy(const RestoreCatalog& catalog, std::size_t line) {
  ChosenCopy chosen;
  chosen.hash = catalog.Hash(line);
  return chosen;
}

}  // namespace

// The result is one number, year first and minute last, so moments compare in time order; 0 means
// the text is no valid moment.
std::uint64_t ParseMoment(std::string_view text) {
  // The run folders' form but for the colon, one or more spaces after the day.
  if (text.size() < 16 || text[10] != ' ') return 0;
  std::size_t at = 10;
  while (at < text.size() && text[at] == ' ') ++at;
  std::string time(text.substr(at));
  if (time.size() != 5 || time[2] != ':') return 0;
  time[2] = '.';
  const std::uint64_t moment = RunFolderMinute(std::string(text.substr(0, 11)) + time);
  const int year = static_cast<int>(moment / 100000000), month = static_cast<int>(moment / 1000000 % 100);
  // The zero test comes first because month 0 would index before the table. For 202402301015 the
  // divisions give year 2024, month 2 and day 30, which is above 29, so the result is 0.
  if (moment == 0 || moment / 10000 % 100 > static_cast<std::uint64_t>(DaysInMonth(year, month))) return 0;
  return moment;
}

std::string NoCopyThenText(std::uint64_t moment) {
  return restore_text::NotRestored("the backup held no copy of it on " + IndexTimeText(moment));
}

// --- KeptVersions ---

void KeptVersions::Read(FileSystem& fs, const RestoreCatalog& catalog, const std::function<void()>& pulse) {
  // The kept versions refer to these folders by index, and FirstAfter needs them oldest first.
  folders_ = ListRunFolders(fs, catalog.BackupDir(), pulse);
  versioned_.clear();
  kept_.clear();
  if (folders_.empty()) return;
  const std::string versionsDir = catalog.BackupDir() + kVersionsFolderName + "\\";
  // The lines by their folded names' hashes, while the folders are read.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> byName(catalog.size());
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    if (pulse && i % kPulseEvery == 0) pulse();
    byName[i] = {FoldedHash(fs.FoldCase(std::string(catalog.BackupName(i)))), static_cast<std::uint32_t>(i)};
  }
  // Sorting by hash, then line, puts equal hashes side by side with the lowest line first.
  std::sort(byName.begin(), byName.end());
  std::vector<std::pair<std::uint32_t, Kept>> found;  // line, version
  const std::string listName = fs.FoldCase(kIndexFileName);
  for (std::uint32_t f = 0; f < folders_.size(); ++f) {
    std::vector<FileDetails> entries;
    try {
      fs.Patiently([&] { entries = fs.ListDetails(versionsDir + folders_[f].name + "\\*", ListFilter::kEverything); },
                   pulse);
    } catch (const NumberedError&) {
      // A folder that cannot be listed is passed over; its versions are left out and the others
      // still count.
      continue;
    }
    // The list is read only where the listing shows one: a look for a name
    // that is not there reads the whole folder under some file systems.
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const FileDetails& entry) {
      return !(entry.attributes & kDirectory) && entry.name.size() == listName.size() &&
             fs.FoldCase(entry.name) == listName;
    });
    const std::unordered_map<std::string, CopyHash> hashes =
        listed ? ReadVersionList(fs, versionsDir + folders_[f].name, pulse) : std::unordered_map<std::string, CopyHash>();
    for (std::size_t e = 0; e < entries.size(); ++e) {
      if (pulse && e % kPulseEvery == 0) pulse();
      const FileDetails& entry = entries[e];
      if (entry.attributes & kDirectory) continue;
      const std::string folded = fs.FoldCase(entry.name);
      if (folded == listName) continue;  // the folder's list of its copies
      auto it = std::lower_bound(byName.begin(), byName.end(), std::make_pair(FoldedHash(folded), std::uint32_t{0}));
      // Different names can share a hash, so the folded names decide. The first equal one ends the
      // search, and a copy is thus counted for one line only.
      for (; it != byName.end() && it->first == FoldedHash(folded); ++it) {
        if (fs.FoldCase(std::string(catalog.BackupName(it->second))) != folded) continue;
        const auto inList = hashes.find(folded);
        const CopyHash hash = inList == hashes.end() ? CopyHash() : inList->second;
        // The known flag keeps a missing hash apart from one whose value is zero.
        found.push_back({it->second, Kept{entry.lastWrite, entry.length, hash.known ? hash.high : 0,
                                          hash.known ? hash.low : 0, f, hash.known ? 1u : 0u, entry.attributes}});
        break;
      }
    }
  }
  // Each line's versions end up together and oldest first, which lets one start index per line
  // describe them.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.folder < b.second.folder;
  });
  kept_.reserve(found.size());
  for (const auto& [line, kept] : found) {
    if (versioned_.empty() || versioned_.back().line != line)
      versioned_.push_back({line, static_cast<std::uint32_t>(kept_.size()), -1, 0});
    kept_.push_back(kept);
  }
  if (!versioned_.empty()) versioned_.push_back({~std::uint32_t{0}, static_cast<std::uint32_t>(kept_.size()), -1, 0});
  versioned_.shrink_to_fit();
}

// Visits the lines in source folder order, so that one listing serves all neighbours from the same
// folder. The closing entry is no line and stays out of the order. With no versions there is no
// closing entry either, hence the early return.
void KeptVersions::LookAtSources(FileSystem& fs, const RestoreCatalog& catalog, const std::function<void()>& pulse) {
  if (versioned_.empty()) return;
  const auto fold = [&fs](const std::string& text) { return fs.FoldCase(text); };
  // A source folder's lines together, each folder listed once.
  std::vector<std::size_t> order(versioned_.size() - 1);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return catalog.SourceFolder(versioned_[a].line) < catalog.SourceFolder(versioned_[b].line);
  });
  FolderListing listing;
  std::uint32_t listed = kNoFolder;
  for (std::size_t k = 0; k < order.size(); ++k) {
    Versioned& v = versioned_[order[k]];
    const std::string source = catalog.Source(v.line);
    const std::uint32_t folder = catalog.SourceFolder(v.line);
    if (folder != listed || k == 0) {
      // A line without a source folder gets an empty listing, so its source counts as missing.
      listing = folder == kNoFolder ? FolderListing() : FolderListing::Read(fs, FolderOfPath(source), fold, pulse);
      listed = folder;
    }
    const FileDetails* there = listing.Find(fold(std::string(NameAfterLastBackslash(source))));
    const bool file = there && !(there->attributes & kDirectory);
    // -1 marks a missing file or a directory of that name; an empty file has length 0 and stays
    // distinct.
    v.sourceLength = file ? there->length : -1;
    v.sourceLastWrite = file ? there->lastWrite : 0;
  }
}

// The search stops short of the closing entry, so a pointer returned here always has a next entry
// to read the range's end from. Null means the line has no versions.
const KeptVersions::Versioned* KeptVersions::Find(std::size_t line) const {
  if (versioned_.empty()) return nullptr;
  const auto end = versioned_.end() - 1;
  const auto it = std::lower_bound(versioned_.begin(), end, line,
                                   [](const Versioned& v, std::size_t l) { return v.line < l; });
  return it != end && it->line == line ? &*it : nullptr;
}

std::size_t KeptVersions::Count(std::size_t line) const {
  const Versioned* v = Find(line);
  return v ? (v + 1)->first - v->first : 0;
}

// Needs k below Count(line): a line without versions has no entry to start from, and at() checks
// only against the whole table, not the line's own range.
KeptVersions::Version KeptVersions::At(std::size_t line, std::size_t k) const {
  const Kept& kept = kept_.at(Find(line)->first + k);
  const CopyHash hash = kept.hashKnown ? CopyHash{kept.hashHigh, kept.hashLow, true} : CopyHash();
  return {folders_[kept.folder].minute, kept.length, kept.lastWrite, kept.attributes, hash};
}

// Gives the index of the line's first version from a folder strictly later than the moment, or
// Count(line) when there is none. With folders at 202403011000 and 202403051000, the moment
// 202403031200 gives 1, and 202403051000 itself gives 2.
std::size_t KeptVersions::FirstAfter(std::size_t line, std::uint64_t moment) const {
  const Versioned* v = Find(line);
  if (!v) return 0;
  // Oldest first: the run folders' order.
  const auto begin = kept_.begin() + v->first, end = kept_.begin() + (v + 1)->first;
  const auto it = std::upper_bound(begin, end, moment,
                                   [&](std::uint64_t m, const Kept& k) { return m < folders_[k.folder].minute; });
  return static_cast<std::size_t>(it - begin);
}

std::string KeptVersions::Shown(const RestoreCatalog& catalog, std::size_t line, std::size_t k) const {
  return std::string(kVersionsFolderName) + "\\" + folders_[kept_.at(Find(line)->first + k).folder].name + "\\" +
         std::string(catalog.BackupName(line));
}

std::string KeptVersions::Path(const RestoreCatalog& catalog, std::size_t line, std::size_t k) const {
  return catalog.BackupDir() + Shown(catalog, line, k);
}

// The result points into the caller's scratch and lasts only as long as that does. Null covers
// both a line without versions and a missing source; attributes are not kept, so they read 0.
const FileDetails* KeptVersions::Source(std::size_t line, FileDetails& scratch) const {
  const Versioned* v = Find(line);
  if (!v || v->sourceLength < 0) return nullptr;
  scratch.length = v->sourceLength;
  scratch.lastWrite = v->sourceLastWrite;
  scratch.attributes = 0;
  return &scratch;
}

// Counts the two tables by capacity, so reserved but unused room is included.
std::size_t KeptVersions::BytesHeld() const {
  std::size_t bytes = sizeof *this + versioned_.capacity() * sizeof(Versioned) + kept_.capacity() * sizeof(Kept);
  for (const RunFolder& folder : folders_) bytes += sizeof folder + folder.name.capacity();
  return bytes;
}

// --- AsOfChoice ---

AsOfChoice::AsOfChoice(const RestoreCatalog& catalog, const KeptVersions& versions)
    : catalog_(catalog), versions_(versions) {}

// The states are worked out once and stored, so a later change to the versions or the catalog
// shows only after another call. LookAtSources has to run before this for the versions' states to
// reflect the sources.
void AsOfChoice::Choose(std::uint64_t moment) {
  moment_ = moment;
  states_.resize(catalog_.size());
  for (std::size_t line = 0; line < states_.size(); ++line) {
    std::size_t k = 0;
    const ChosenCopy::Kind kind = KindOf(line, k);
    if (kind == ChosenCopy::Kind::kNoneThen) {
      states_[line] = LineState::kNoCopyThen;
    } else if (kind == ChosenCopy::Kind::kCurrent || catalog_.State(line) == LineState::kUnknown) {
      // A line whose state is unknown in the catalog stays unknown even when an older version is
      // chosen.
      states_[line] = catalog_.State(line);
    } else if (catalog_.AnyDamaged(line) && catalog_.Damaged(line, versions_.Path(catalog_, line, k))) {
      // AnyDamaged is asked first, which spares building the version's path for lines with no
      // damage noted.
      states_[line] = LineState::kDamagedInBackup;
    } else {
      const KeptVersions::Version v = versions_.At(line, k);
      FileDetails copy, scratch;
      copy.length = v.length;
      copy.lastWrite = v.lastWrite;
      // The old version is compared with the source as LookAtSources found it, not with the
      // current copy.
      states_[line] = StateOf(&copy, versions_.Source(line, scratch));
    }
  }
}

LineState AsOfChoice::State(std::size_t line) const {
  // Lines not covered by Choose yet fall back to the catalog's own state.
  return line < states_.size() ? states_[line] : catalog_.State(line);
}

// k is meaningful only when the result is kVersion.
ChosenCopy::Kind AsOfChoice::KindOf(std::size_t line, std::size_t& k) const {
  if (moment_ == kAsOfNow) return ChosenCopy::Kind::kCurrent;
  k = versions_.FirstAfter(line, moment_);
  if (k < versions_.Count(line)) return ChosenCopy::Kind::kVersion;
  const std::uint64_t copied = catalog_.Copied(line);
  // With no later version, the current copy serves unless it was made after the moment: copied at
  // 202403051000, it gives kNoneThen for 202403031200. A copy time of 0 counts as unknown and
  // keeps the current copy.
  return copied != 0 && copied > moment_ ? ChosenCopy::Kind::kNoneThen : ChosenCopy::Kind::kCurrent;
}

ChosenCopy AsOfChoice::Chosen(std::size_t line) const {
  std::size_t k = 0;
  switch (KindOf(line, k)) {
    case ChosenCopy::Kind::kVersion: return VersionCopy(catalog_, versions_, line, k);
    case ChosenCopy::Kind::kNoneThen: {
      ChosenCopy none;
      none.kind = ChosenCopy::Kind::kNoneThen;
      none.why = NoCopyThenText(moment_);
      return none;
    }
    case ChosenCopy::Kind::kCurrent: break;
  }
  return CurrentCopy(catalog_, line);
}

// The text begins with a comma so that it can follow other words, and is empty for the present
// state.
std::string AsOfChoice::Told() const { return moment_ == kAsOfNow ? std::string() : ", as it was on " + IndexTimeText(moment_); }

// --- OneVersion ---

ChosenCopy OneVersion::Chosen(std::size_t line) const {
  // A line with too few versions, or with none at all, gets its current copy.
  if (version_ >= versions_.Count(line)) return CurrentCopy(catalog_, line);
  return VersionCopy(catalog_, versions_, line, version_);
}

std::string OneVersion::Told() const { return std::string(); }

}  // namespace pelvar
