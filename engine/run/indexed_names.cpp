#include "engine/run/indexed_names.h"

#include <algorithm>

#include "engine/base/same_text.h"

namespace pelvar {

namespace {

constexpr size_t kPulseEvery = 256;

// Names and paths are looked up by a hash of their folded form, a few bytes
// each; two equal hashes are compared as text before they count as one.
std::uint64_t Hash(const std::string& folded) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : folded) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Who holds a name: a line of the index, a row of this run, or a name of the
// destination's own (a file the index does not know, the index itself).
struct Holder {
  enum Kind : std::uint8_t { kLine, kRow, kOwn } kind;
  std::uint32_t at;  // the line, the row, or the place in `ownNames_`
};

class Naming {
 public:
  Naming(const NamingInput& in, BackupIndex* read)
      : in_(in), rows_(in.rows), hasIndex_(read != nullptr) {
    out_.lineOfRow.assign(rows_.size(), kNoLine);
    out_.given.assign(rows_.size(), false);
    for (const char* own : {kIndexFileName, kIndexTempName}) HoldOwn(own, in.fold(own));
    if (read) TakeLines(*read);
  }

  IndexedNames Run() {
    NameRowsTheIndexKnows();
    ClaimOwnNames();
    NumberTheRest();
    // The lookups are done with: their memory goes before the sort takes its own.
    decltype(held_)().swap(held_);
    decltype(sources_)().swap(sources_);
    SortLines();
    return std::move(out_);
  }

 private:
  void Pulse(size_t i) {
    if (in_.pulse && i % kPulseEvery == 0) in_.pulse();
  }

  std::string FoldedOwnName(size_t row) { return in_.fold(FileTable::FileName(rows_[row].Path)); }

  // The folded text of what a holder holds, to tell two equal hashes apart.
  std::string FoldedHeld(const Holder& holder) {
    switch (holder.kind) {
      case Holder::kLine: return in_.fold(out_.index.lines[holder.at].name);
      case Holder::kRow: return in_.fold(Target(holder.at));
      case Holder::kOwn: return in_.fold(ownNames_[holder.at]);
    }
    return {};
  }

  const Holder* Held(const std::string& folded) {
    auto range = held_.equal_range(Hash(folded));
    for (auto it = range.first; it != range.second; ++it)
      if (FoldedHeld(it->second) == folded) return &it->second;
    return nullptr;
  }
  void Hold(const std::string& folded, Holder holder) { held_.emplace(Hash(folded), holder); }
  void HoldOwn(const std::string& name, const std::string& folded) {
    Hold(folded, Holder{Holder::kOwn, static_cast<std::uint32_t>(ownNames_.size())});
    ownNames_.push_back(name);
  }

  void TakeLines(BackupIndex& read) {
    out_.index.unreadable = std::move(read.unreadable);
    for (size_t i = 0; i < read.lines.size(); ++i) {
      Pulse(i);
      IndexLine& line = read.lines[i];
      const std::string folded = in_.fold(line.name);
      if (Held(folded)) {
        out_.index.unreadable.push_back(line.name + "\t" + line.source + "\t" +
                                        (line.copied ? IndexTimeText(line.copied) : std::string()));
        continue;
      }
      const auto at = static_cast<std::uint32_t>(out_.index.lines.size());
      out_.index.lines.push_back(std::move(line));
      Hold(folded, Holder{Holder::kLine, at});
      sources_.emplace(Hash(in_.fold(out_.index.lines.back().source)), at);
    }
    read.lines.clear();
  }

  // Two spellings of one path: the same text but for ASCII case is the
  // common case and needs no second folding.
  bool SamePath(const std::string& a, const std::string& b, const std::string& foldedA) {
    return SameTextIgnoringCase(a, b) || in_.fold(b) == foldedA;
  }

  void NameRowsTheIndexKnows() {
    // Folded path -> the first row of that source.
    std::unordered_multimap<std::uint64_t, std::uint32_t> firstRow;
    firstRow.reserve(rows_.size());
    for (size_t r = 0; r < rows_.size(); ++r) {
      Pulse(r);
      const std::string& path = rows_[r].Path;
      if (path.empty()) continue;
      const std::string folded = in_.fold(path);
      const std::uint64_t hash = Hash(folded);
      const auto row = static_cast<std::uint32_t>(r);
      bool seen = false;
      auto range = firstRow.equal_range(hash);
      for (auto it = range.first; it != range.second && !seen; ++it) {
        if (!SamePath(path, rows_[it->second].Path, folded)) continue;
        // The same source again is copied again under its one name.
        sameAs_.emplace_back(row, it->second);
        seen = true;
      }
      if (seen) continue;
      firstRow.emplace(hash, row);
      if (const std::uint32_t line = KnownLine(path, folded, hash); line != kNoLine) {
        Keep(row, line);
        continue;
      }
      fresh_.push_back(row);
    }
  }

  std::uint32_t KnownLine(const std::string& path, const std::string& folded, std::uint64_t hash) {
    auto range = sources_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
      if (out_.index.lines[it->second].row == kNoRow && SamePath(path, out_.index.lines[it->second].source, folded))
        return it->second;
    return kNoLine;
  }

  // The row keeps the line's name; the line takes the source as it is spelt now.
  void Keep(std::uint32_t row, std::uint32_t line) {
    IndexLine& l = out_.index.lines[line];
    if (l.name == FileTable::FileName(rows_[row].Path)) l.name.clear();
    l.source.clear();
    l.source.shrink_to_fit();
    l.row = row;
    out_.lineOfRow[row] = line;
  }

  std::string Target(std::uint32_t row) {
    std::string scratch;
    return LineName(out_.index.lines[out_.lineOfRow[row]], rows_, scratch);
  }

  // A new line for a new source; `name` empty: its own.
  void Give(std::uint32_t row, std::string name) {
    out_.lineOfRow[row] = static_cast<std::uint32_t>(out_.index.lines.size());
    out_.index.lines.push_back(IndexLine{std::move(name), {}, 0, row});
    out_.given[row] = true;
  }

  // True when the destination holds `name` and the index does not know it;
  // the name is then held by that file.
  bool HeldByFile(const std::string& name, const std::string& folded) {
    if (!hasIndex_ || !in_.destinationHolds(name)) return false;
    HoldOwn(name, folded);
    return true;
  }

  // Every new source's own name first, so a real "notes (2).txt" keeps its
  // name and a numbered copy passes it by.
  void ClaimOwnNames() {
    for (size_t i = 0; i < fresh_.size(); ++i) {
      Pulse(i);
      const std::uint32_t row = fresh_[i];
      const std::string folded = FoldedOwnName(row);
      if (Held(folded) || HeldByFile(FileTable::FileName(rows_[row].Path), folded)) {
        unclaimed_.push_back(row);
        continue;
      }
      Give(row, {});
      Hold(folded, Holder{Holder::kRow, row});
    }
  }

  TakenName WhoHolds(const Holder& holder) {
    std::string scratch;
    switch (holder.kind) {
      case Holder::kLine: {
        const IndexLine& line = out_.index.lines[holder.at];
        return {LineName(line, rows_, scratch), LineSource(line, rows_)};
      }
      case Holder::kRow: return {Target(holder.at), rows_[holder.at].Path};
      case Holder::kOwn: return {ownNames_[holder.at], in_.destinationDir + ownNames_[holder.at]};
    }
    return {};
  }

  void NumberTheRest() {
    // Folded own name -> the next number to try for it.
    std::unordered_map<std::string, std::int64_t> nextNumber;
    for (size_t i = 0; i < unclaimed_.size(); ++i) {
      Pulse(i);
      const std::uint32_t row = unclaimed_[i];
      const std::string own = FileTable::FileName(rows_[row].Path);
      const std::string foldedOwn = in_.fold(own);
      TakenName taken = WhoHolds(*Held(foldedOwn));
      std::int64_t& number = nextNumber.try_emplace(foldedOwn, 2).first->second;
      std::string candidate, folded;
      for (;; ++number) {
        candidate = NumberedName(own, number);
        folded = in_.fold(candidate);
        if (!Held(folded) && !HeldByFile(candidate, folded)) break;
      }
      ++number;
      Give(row, candidate);
      Hold(folded, Holder{Holder::kRow, row});
      out_.numbered.emplace(row, std::move(taken));
    }
    for (const auto& [row, first] : sameAs_) out_.lineOfRow[row] = out_.lineOfRow[first];
  }

  void SortLines() {
    const std::vector<IndexLine>& lines = out_.index.lines;
    std::vector<std::string> folded(lines.size());
    std::string scratch;
    for (size_t i = 0; i < lines.size(); ++i) {
      Pulse(i);
      folded[i] = in_.fold(LineName(lines[i], rows_, scratch));
    }
    std::vector<std::uint32_t>& order = out_.order;
    order.resize(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      if (folded[a] != folded[b]) return folded[a] < folded[b];
      return a < b;
    });
  }

  const NamingInput& in_;
  const std::vector<FileTableEntry>& rows_;
  const bool hasIndex_;
  IndexedNames out_;
  std::unordered_multimap<std::uint64_t, Holder> held_;           // by the hash of the folded name
  std::unordered_multimap<std::uint64_t, std::uint32_t> sources_;  // by the hash of the folded source: line
  std::vector<std::string> ownNames_;
  std::vector<std::uint32_t> fresh_;      // rows of sources new to the index, in table order
  std::vector<std::uint32_t> unclaimed_;  // of those, the ones whose own name is held
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sameAs_;  // a row and the first row of its source
};

}  // namespace

IndexedNames NameRows(const NamingInput& in, BackupIndex* read) { return Naming(in, read).Run(); }

DestinationName NameOf(const IndexedNames& named, size_t row, const std::vector<FileTableEntry>& rows,
                       const std::string& destinationDir) {
  DestinationName name;
  const std::uint32_t line = named.lineOfRow[row];
  if (line == kNoLine) {
    name.target = destinationDir;
    return name;
  }
  std::string scratch;
  name.target = destinationDir + LineName(named.index.lines[line], rows, scratch);
  name.given = named.given[row];
  // The row that was named; a second row of its source shares its line.
  const std::uint32_t first = named.index.lines[line].row;
  auto taken = named.numbered.find(first);
  if (taken != named.numbered.end()) {
    name.numbered = true;
    name.takenName = taken->second.name;
    name.takenBy = taken->second.by;
  }
  return name;
}

}  // namespace pelvar
