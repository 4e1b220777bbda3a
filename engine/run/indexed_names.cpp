#include "engine/run/indexed_names.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/same_text.h"
#include "engine/store/source_line_choice.h"
#include "engine/store/version_folders.h"

namespace pelvar {

namespace {

constexpr size_t kPulseEvery = 256;

// Names and paths are looked up by a hash of their folded form, a few bytes
// each; two equal hashes are compared as text before they count as one, so
// 32 bits are plenty: a rare pair of equal hashes costs one comparison.
std::uint32_t Hash(const std::string& folded) { return FoldedHash(folded); }

// Hash -> index, sorted once: 8 bytes an entry, where a hash map takes
// several times that.
using SortedHashes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

void SortHashes(SortedHashes& v) { std::sort(v.begin(), v.end()); }

template <typename Found>
bool FindHash(const SortedHashes& v, std::uint32_t hash, Found&& found) {
  auto it = std::lower_bound(v.begin(), v.end(), std::make_pair(hash, std::uint32_t{0}));
  for (; it != v.end() && it->first == hash; ++it)
    if (found(it->second)) return true;
  return false;
}

// Who holds a name given in this run: a row, or a name of the destination's
// own (a file the index does not know, the index itself).
struct Holder {
  enum Kind : std::uint8_t { kRow, kOwn } kind;
  std::uint32_t at;  // the row, or the place in `ownNames_`
};

class Naming {
 public:
  Naming(const NamingInput& in, BackupIndex* read) : in_(in), rows_(in.rows), hasIndex_(read != nullptr) {
    if (read) out_.index = std::move(*read);
    out_.lineOfRow.assign(rows_.size(), kNoLine);
    out_.given.assign(rows_.size(), false);
    for (const char* own : {kIndexFileName, kIndexTempName, kVersionsFolderName}) HoldOwn(own, in.fold(own));
    TakeLines();
  }

  IndexedNames Run() {
    for (void (Naming::*pass)() : {&Naming::FindSameSources, &Naming::NameRowsTheIndexKnows,
                                   &Naming::ClaimOwnNames, &Naming::NumberTheRest}) {
      (this->*pass)();
      Pulse(0);
    }
    // The lookups are done with: their memory goes before the sort takes its own.
    SortedHashes().swap(lineNames_);
    decltype(held_)().swap(held_);
    SortedHashes().swap(claims_);
    Pulse(0);
    SortLines();
    return std::move(out_);
  }

 private:
  void Pulse(size_t i) {
    if (in_.pulse && i % kPulseEvery == 0) in_.pulse();
  }
  std::string Fold(std::string_view s) { return in_.fold(std::string(s)); }
  std::string_view LineName(std::uint32_t line) { return out_.index.Name(out_.index.lines[line], rows_); }

  // The lines read: their names held, their sources known. A later line of
  // a name an earlier one holds is kept as text, and so is one of the
  // index's own names.
  void TakeLines() {
    BackupIndex& index = out_.index;
    std::vector<IndexLine>& lines = index.lines;
    SortedHashes names;
    names.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      Pulse(i);
      names.emplace_back(Hash(Fold(index.Text(lines[i].name))), static_cast<std::uint32_t>(i));
    }
    SortHashes(names);  // by hash, then by place: the first line of a name comes first
    std::vector<bool> dropped(lines.size(), false);
    for (size_t i = 0; i < names.size(); ++i) {
      Pulse(i);
      const std::uint32_t line = names[i].second;
      const std::string folded = Fold(index.Text(lines[line].name));
      bool taken = HeldGiven(folded).has_value();
      for (size_t j = i; j-- > 0 && names[j].first == names[i].first && !taken;)
        taken = !dropped[names[j].second] && Fold(index.Text(lines[names[j].second].name)) == folded;
      dropped[line] = taken;
    }
    // The lines kept move up in place, and so do their names' hashes (still
    // in order: a line's new place keeps the order of the old ones).
    std::vector<std::uint32_t> place(lines.size(), kNoLine);
    size_t kept = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (dropped[i]) {
        // The whole line as it was read (a well-formed line is its texts).
        std::string text;
        index.AppendLine(text, lines[i], rows_);
        index.unreadable.push_back(index.Keep(text));
        continue;
      }
      place[i] = static_cast<std::uint32_t>(kept);
      lines[kept++] = lines[i];
    }
    lines.resize(kept);
    size_t named = 0;
    for (const auto& [hash, line] : names)
      if (place[line] != kNoLine) names[named++] = {hash, place[line]};
    names.resize(named);
    lineNames_.swap(names);
    std::vector<std::uint32_t>().swap(place);
    // A source two lines list keeps the line a restore takes for it.
    lineSources_ = LinesHoldingSources(index, in_.fold, in_.pulse);
  }

  // The same source on two rows is copied twice under its one name.
  void FindSameSources() {
    SortedHashes paths;
    paths.reserve(rows_.size());
    for (size_t r = 0; r < rows_.size(); ++r) {
      Pulse(r);
      if (!rows_.Unfilled(r)) paths.emplace_back(Hash(in_.fold(rows_.Path(r))), static_cast<std::uint32_t>(r));
    }
    SortHashes(paths);  // by hash, then by row: the first row of a source comes first
    for (size_t i = 0; i < paths.size();) {
      size_t end = i + 1;
      while (end < paths.size() && paths[end].first == paths[i].first) ++end;
      for (size_t k = i + 1; k < end; ++k) {
        const std::string path = rows_.Path(paths[k].second);
        const std::string folded = in_.fold(path);
        for (size_t j = i; j < k; ++j) {
          if (sameAs_.count(paths[j].second) || !SamePath(path, rows_.Path(paths[j].second), folded)) continue;
          sameAs_.emplace(paths[k].second, paths[j].second);
          break;
        }
      }
      i = end;
    }
  }

  // Two spellings of one path: the same text but for ASCII case is the
  // common case and needs no second folding.
  bool SamePath(const std::string& a, std::string_view b, const std::string& foldedA) {
    return SameTextIgnoringCase(a, std::string(b)) || Fold(b) == foldedA;
  }

  void NameRowsTheIndexKnows() {
    for (size_t r = 0; r < rows_.size(); ++r) {
      Pulse(r);
      const auto row = static_cast<std::uint32_t>(r);
      if (rows_.Unfilled(r) || sameAs_.count(row)) continue;
      const std::string path = rows_.Path(r);
      const std::string folded = in_.fold(path);
      std::uint32_t known = kNoLine;
      FindHash(lineSources_, Hash(folded), [&](std::uint32_t l) {
        const IndexLine& line = out_.index.lines[l];
        if (line.row != kNoRow || !SamePath(path, out_.index.KeptSource(line), folded)) return false;
        known = l;
        return true;
      });
      if (known == kNoLine) {
        fresh_.push_back(row);
        continue;
      }
      // The row keeps the line's name; the line takes the source as it is spelt now.
      IndexLine& line = out_.index.lines[known];
      line.folder = kNoFolder;
      line.sourceName = TextPiece{};
      line.row = row;
      out_.lineOfRow[row] = known;
    }
    // Only this pass looks sources up.
    SortedHashes().swap(lineSources_);
  }

  // The folded text of what a holder holds, to tell two equal hashes apart.
  std::string FoldedHeld(const Holder& holder) {
    if (holder.kind == Holder::kOwn) return in_.fold(ownNames_[holder.at]);
    return Fold(LineName(out_.lineOfRow[holder.at]));
  }
  std::optional<Holder> HeldGiven(const std::string& folded) {
    const std::uint32_t hash = Hash(folded);
    auto range = held_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
      if (FoldedHeld(it->second) == folded) return it->second;
    std::optional<Holder> claimed;
    FindHash(claims_, hash, [&](std::uint32_t row) {
      if (Fold(rows_.Name(row)) != folded) return false;
      claimed = Holder{Holder::kRow, row};
      return true;
    });
    return claimed;
  }
  std::uint32_t HeldByLine(const std::string& folded) {
    std::uint32_t found = kNoLine;
    FindHash(lineNames_, Hash(folded), [&](std::uint32_t l) {
      if (Fold(LineName(l)) != folded) return false;
      found = l;
      return true;
    });
    return found;
  }
  bool Held(const std::string& folded) { return HeldByLine(folded) != kNoLine || HeldGiven(folded).has_value(); }
  void Hold(const std::string& folded, Holder holder) { held_.emplace(Hash(folded), holder); }
  void HoldOwn(const std::string& name, const std::string& folded) {
    Hold(folded, Holder{Holder::kOwn, static_cast<std::uint32_t>(ownNames_.size())});
    ownNames_.push_back(name);
  }

  // A new line for a new source; `name` empty: its own.
  void Give(std::uint32_t row, std::string_view name) {
    out_.lineOfRow[row] = static_cast<std::uint32_t>(out_.index.lines.size());
    IndexLine line;
    if (!name.empty()) line.name = out_.index.Keep(name);
    line.row = row;
    out_.index.lines.push_back(line);
    out_.given[row] = true;
  }

  // True when the destination holds `name` and the index does not know it;
  // the name is then held by that file.
  bool HeldByFile(const std::string& name, const std::string& folded) {
    if (!hasIndex_) return false;
    const bool holds = in_.destinationHolds(name);
    // One look into a folder of many thousand files may take a while.
    if (in_.pulse) in_.pulse();
    if (!holds) return false;
    HoldOwn(name, folded);
    return true;
  }

  // Every new source's own name first, so a real "notes (2).txt" keeps its
  // name and a numbered copy passes it by. The first new source of a name
  // (in table order) takes it where nothing else holds it; the names taken
  // are kept as sorted hashes, a few bytes each, for the numbering.
  void ClaimOwnNames() {
    out_.index.lines.reserve(out_.index.lines.size() + fresh_.size());
    SortedHashes byName;  // the folded own name's hash -> the place in fresh_
    byName.reserve(fresh_.size());
    for (size_t i = 0; i < fresh_.size(); ++i) {
      Pulse(i);
      byName.emplace_back(Hash(in_.fold(std::string(rows_.Name(fresh_[i])))), static_cast<std::uint32_t>(i));
    }
    SortHashes(byName);  // by hash, then by place: the first source of a name comes first
    std::vector<bool> claims(fresh_.size(), false);
    SortedHashes claimed;  // looked up only once the pass is over
    for (size_t i = 0; i < byName.size(); ++i) {
      Pulse(i);
      const std::uint32_t row = fresh_[byName[i].second];
      const std::string own(rows_.Name(row));
      const std::string folded = in_.fold(own);
      bool taken = false;
      for (size_t j = i; j-- > 0 && byName[j].first == byName[i].first && !taken;)
        taken = Fold(rows_.Name(fresh_[byName[j].second])) == folded;
      if (taken || Held(folded) || HeldByFile(own, folded)) continue;
      claims[byName[i].second] = true;
      claimed.emplace_back(byName[i].first, row);
    }
    SortedHashes().swap(byName);
    SortHashes(claimed);
    claims_.swap(claimed);
    for (size_t i = 0; i < fresh_.size(); ++i) {
      Pulse(i);
      if (claims[i])
        Give(fresh_[i], {});
      else
        unclaimed_.push_back(fresh_[i]);
    }
  }

  TakenName WhoHolds(const std::string& folded) {
    if (const std::uint32_t line = HeldByLine(folded); line != kNoLine) {
      const IndexLine& l = out_.index.lines[line];
      return {std::string(out_.index.Name(l, rows_)), std::string(out_.index.Source(l, rows_))};
    }
    const Holder holder = *HeldGiven(folded);
    if (holder.kind == Holder::kOwn)
      return {ownNames_[holder.at], in_.destinationDir + ownNames_[holder.at]};
    return {std::string(LineName(out_.lineOfRow[holder.at])), rows_.Path(holder.at)};
  }

  void NumberTheRest() {
    // Folded own name -> the next number to try for it.
    std::unordered_map<std::string, std::int64_t> nextNumber;
    for (size_t i = 0; i < unclaimed_.size(); ++i) {
      Pulse(i);
      const std::uint32_t row = unclaimed_[i];
      const std::string own(rows_.Name(row));
      const std::string foldedOwn = in_.fold(own);
      TakenName taken = WhoHolds(foldedOwn);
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

  // A sort of many thousand lines takes a while: sorted a piece at a time,
  // then merged, with the window answering between the steps.
  template <typename Less>
  void SortInPieces(std::vector<std::uint32_t>& v, Less less) {
    constexpr size_t kPiece = 4096;
    const size_t n = v.size();
    for (size_t at = 0; at < n; at += kPiece) {
      std::sort(v.begin() + at, v.begin() + std::min(at + kPiece, n), less);
      Pulse(0);
    }
    if (n <= kPiece) return;
    std::vector<std::uint32_t> merged(n);
    for (size_t width = kPiece; width < n; width *= 2) {
      for (size_t at = 0; at < n; at += 2 * width) {
        const size_t mid = std::min(at + width, n), end = std::min(at + 2 * width, n);
        std::merge(v.begin() + at, v.begin() + mid, v.begin() + mid, v.begin() + end, merged.begin() + at, less);
        Pulse(0);
      }
      v.swap(merged);
    }
  }

  void SortLines() {
    const std::vector<IndexLine>& lines = out_.index.lines;
    // The folded names one after another in one text: a string each would
    // cost more than the rest of the naming.
    std::string foldedText;
    std::vector<TextPiece> folded(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      Pulse(i);
      const std::string name = Fold(out_.index.Name(lines[i], rows_));
      folded[i] = TextPiece{static_cast<std::uint32_t>(foldedText.size()), static_cast<std::uint32_t>(name.size())};
      foldedText += name;
    }
    const auto text = [&](std::uint32_t line) {
      return std::string_view(foldedText).substr(folded[line].at, folded[line].size);
    };
    std::vector<std::uint32_t>& order = out_.order;
    order.resize(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    SortInPieces(order, [&](std::uint32_t a, std::uint32_t b) {
      const int c = text(a).compare(text(b));
      return c != 0 ? c < 0 : a < b;
    });
    std::vector<TextPiece>().swap(folded);
    std::string().swap(foldedText);
    Pulse(0);
  }

  const NamingInput& in_;
  const FileRows& rows_;
  const bool hasIndex_;
  IndexedNames out_;
  SortedHashes lineNames_;    // the folded names of the lines read
  SortedHashes lineSources_;  // their folded sources
  std::unordered_multimap<std::uint32_t, Holder> held_;  // numbered names given in this run and the destination's own, by folded hash
  SortedHashes claims_;  // new sources that took their own name: their folded name's hash -> row
  std::vector<std::string> ownNames_;
  std::vector<std::uint32_t> fresh_;      // rows of sources new to the index, in table order
  std::vector<std::uint32_t> unclaimed_;  // of those, the ones whose own name is held
  std::unordered_map<std::uint32_t, std::uint32_t> sameAs_;  // a row -> the first row of its source
};

}  // namespace

IndexedNames NameRows(const NamingInput& in, BackupIndex* read) { return Naming(in, read).Run(); }

DestinationName NameOf(const IndexedNames& named, size_t row, const FileRows& rows,
                       const std::string& destinationDir) {
  DestinationName name;
  const std::uint32_t line = named.lineOfRow[row];
  if (line == kNoLine) {
    name.target = destinationDir;
    return name;
  }
  name.target = destinationDir + std::string(named.index.Name(named.index.lines[line], rows));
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
