/*
 * Reads the text of a backup index into compact lines, adds lines to it and writes it out again.
 * ParseIndex checks each line and keeps the names in one shared string, with each folder held
 * once; a line refers to them by offset and number. A line can instead carry a row, and then its
 * name or source comes from the FileRows passed in, which must be the rows those numbers belong
 * to. Lines that cannot be read are kept as text and written back after the others. Times go
 * through the whole file as twelve-digit decimal numbers, 0 meaning never.
 */
#include "engine/store/backup_index.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace pelvar {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The lead byte tells how many continuation bytes must follow, and each of these must have the
// form 10xxxxxx. Lead bytes C0 and C1 could only begin overlong forms, and those above F4 lie
// beyond Unicode, so both are refused.
bool ValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    size_t more = 0;
    if (byte >= 0x80) {
      if (byte >= 0xC2 && byte <= 0xDF) more = 1;
      else if ((byte & 0xF0) == 0xE0) more = 2;
      else if (byte >= 0xF0 && byte <= 0xF4) more = 3;
      else return false;
      // A sequence cut off by the end fails here, before the loop reads past it: E2 with one byte
      // after it leaves 2 bytes, and 2 <= 2.
      if (text.size() - i <= more) return false;
      for (size_t k = 1; k <= more; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

// A name a file of the flat destination can have.
bool ValidName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Where char is signed, a byte of a UTF-8 sequence is negative and would pass for a control
    // character without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) return false;
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|': return false;
      default: break;
    }
  }
  return true;
}

// "yyyy-mm-dd hh:mm" as yyyymmddhhmm; false for any other text.
bool ReadTime(std::string_view text, std::uint64_t* minute) {
  *minute = 0;
  // An empty column is valid and means never; AppendLine writes 0 that way.
  if (text.empty()) return true;
  static const char kForm[] = "dddd-dd-dd dd:dd";
  // sizeof counts the closing null, so the form's length is 17 - 1 = 16.
  if (text.size() != sizeof kForm - 1) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (kForm[i] != 'd') {
      if (text[i] != kForm[i]) return false;
      continue;
    }
    if (text[i] < '0' || text[i] > '9') return false;
    *minute = *minute * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  // 0 stands for "never"; a time of that many zeros reads as one.
  return *minute != 0;
}

// The position of a word is the numeric value of its CheckFinding, for reading and writing alike,
// so the order must follow the enum.
constexpr const char* kFindingWords[] = {"", "good", "damaged", "missing"};

// "yyyy-mm-dd hh:mm good" (or damaged, missing); the empty text: never checked.
bool ReadChecked(std::string_view text, std::uint64_t* minute, CheckFinding* finding) {
  *minute = 0;
  *finding = CheckFinding::kNone;
  if (text.empty()) return true;
  constexpr size_t kTime = 16;
  // At least one character must follow the time and the space, so 17 characters are still too few.
  if (text.size() <= kTime + 1 || text[kTime] != ' ') return false;
  if (!ReadTime(text.substr(0, kTime), minute) || *minute == 0) return false;
  const std::string_view word = text.substr(kTime + 1);
  // Starts at 1, since a time without a finding is not a valid check.
  for (std::uint8_t f = 1; f < 4; ++f)
    if (word == kFindingWords[f]) {
      *finding = static_cast<CheckFinding>(f);
      return true;
    }
  return false;
}

// A well-formed line's texts.
struct LineTexts {
  // These are views into the text being read, which ParseIndex overwrites as it keeps pieces; they
  // hold only until the line's own texts are kept.
  std::string_view name, folder, sourceName;
  std::uint64_t copied = 0;
  CopyHash hash;
  std::uint64_t checked = 0;
  CheckFinding finding = CheckFinding::kNone;
};

// Three columns (an index of before the hashes) or five; any other count is
// no entry.
bool ReadLine(std::string_view text, LineTexts* line) {
  std::string_view columns[5];
  size_t count = 0, at = 0;
  for (;;) {
    const size_t tab = text.find('\t', at);
    // Reached with five columns stored only when another tab followed the fifth, so a sixth column
    // is refused before it could be written past the array.
    if (count == 5) return false;
    columns[count++] = text.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at);
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  if (count != 3 && count != 5) return false;
  line->name = columns[0];
  const std::string_view source = columns[1];
  const size_t slash = source.find_last_of('\\');
  if (!ValidName(line->name) || slash == std::string_view::npos) return false;
  // The folder keeps its trailing backslash, so folder and name join without a separator:
  // "C:\Docs\a.txt" gives "C:\Docs\" and "a.txt".
  line->folder = source.substr(0, slash + 1);
  line->sourceName = source.substr(slash + 1);
  if (!ReadTime(columns[2], &line->copied)) return false;
  // The hash and the check keep their defaults: not known and never checked.
  if (count == 3) return true;
  return ReadHashText(columns[3], &line->hash) && ReadChecked(columns[4], &line->checked, &line->finding);
}

}  // namespace

BackupIndex ParseIndex(std::string bytes, const std::function<void()>& pulse) {
  BackupIndex index;
  const std::string_view all(bytes);
  // One more than the line feeds, for a last line that does not end in one.
  index.lines.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
  // The texts kept are written over the bytes already read (never more than
  // the line they come from), so that a big index's text is not held twice
  // while it is read.
  size_t kept = 0;
  const auto keep = [&](std::string_view s) {
    const TextPiece piece{static_cast<std::uint32_t>(kept), static_cast<std::uint32_t>(s.size())};
    // Source and target lie in the same buffer and can overlap, which memcpy does not allow.
    std::memmove(&bytes[kept], s.data(), s.size());
    kept += s.size();
    return piece;
  };
  // The folders by their text; lines of one folder mostly come together.
  std::unordered_map<std::string, std::uint32_t> folderOf;
  std::uint32_t lastFolder = kNoFolder;
  size_t at = all.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  bool first = true;
  for (size_t count = 0; at < all.size(); ++count) {
    if (pulse && count % 1024 == 0) pulse();
    size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    std::string_view text = all.substr(at, end - at);
    at = end + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // Only the first line can be a header, in either form. A first line that is neither is read as
    // an entry, so an index without a header loses nothing.
    const bool header = first && (text == kIndexHeader || text == kThreeColumnIndexHeader);
    first = false;
    if (header || text.empty()) continue;
    LineTexts read;
    if (!ValidUtf8(text) || !ReadLine(text, &read)) {
      // Kept without its line end; WriteIndexText writes it back as it stood, so rewriting the
      // index does not drop it.
      index.unreadable.push_back(keep(text));
      continue;
    }
    IndexLine line;
    // The folder first: the texts kept may come to lie over it.
    if (lastFolder == kNoFolder || index.folders[lastFolder] != read.folder) {
      // The number offered is the next free position in folders; it is stored only when the folder
      // is new, and the folder is then appended at that position.
      const auto [folder, added] =
          folderOf.try_emplace(std::string(read.folder), static_cast<std::uint32_t>(index.folders.size()));
      if (added) index.folders.emplace_back(read.folder);
      lastFolder = folder->second;
    }
    line.folder = lastFolder;
    // Most sources have the name they are backed up under: kept once.
    const bool ownName = read.sourceName == read.name;
    // Names must be compared before this: the move can change the bytes read.name looks at. It
    // ends no later than the name did in the line, so read.sourceName further on is still whole
    // for the next step.
    line.name = keep(read.name);
    line.sourceName = ownName ? line.name : keep(read.sourceName);
    line.copied = read.copied;
    line.SetHash(read.hash);
    line.SetCheck(read.checked, read.finding);
    index.lines.push_back(line);
  }
  // All kept pieces lie at the front, so cutting off the rest leaves their offsets right.
  bytes.resize(kept);
  bytes.shrink_to_fit();
  index.text = std::move(bytes);
  return index;
}

// A run holds one line per file of the destination, a restore one per line.
static_assert(sizeof(IndexLine) <= 56, "an index line stays a few bytes");

namespace {
// Layout of packed: bits 0 to 39 hold the time of the check, 40 and 41 the finding, 42 whether the
// hash is known. The largest time ReadTime accepts, 999999999999, is below 2^40 = 1099511627776.
constexpr std::uint64_t kCheckedBits = (std::uint64_t{1} << 40) - 1;
constexpr int kFindingShift = 40;
constexpr std::uint64_t kHashKnown = std::uint64_t{1} << 42;
}  // namespace

CopyHash IndexLine::Hash() const {
  if (!(packed & kHashKnown)) return CopyHash();
  return CopyHash{hashHigh, hashLow, true};
}

// Changes only the hash and its bit, so a check already stored stays; an unknown hash clears both
// halves.
void IndexLine::SetHash(const CopyHash& hash) {
  hashHigh = hash.known ? hash.high : 0;
  hashLow = hash.known ? hash.low : 0;
  packed = hash.known ? packed | kHashKnown : packed & ~kHashKnown;
}

std::uint64_t IndexLine::Checked() const { return packed & kCheckedBits; }

CheckFinding IndexLine::Finding() const { return static_cast<CheckFinding>((packed >> kFindingShift) & 3); }

void IndexLine::SetCheck(std::uint64_t minute, CheckFinding finding) {
  // A check is its moment and its finding; one without the other is none.
  if (minute == 0 || minute > kCheckedBits || finding == CheckFinding::kNone) {
    minute = 0;
    finding = CheckFinding::kNone;
  }
  // Built from the hash bit alone, so the old time and finding are gone before the new ones go in.
  packed = (packed & kHashKnown) | minute | (static_cast<std::uint64_t>(finding) << kFindingShift);
}

// The counterpart of ReadChecked: 202403050709 with the finding of value 1 gives "2024-03-05 07:09
// good".
std::string CheckedText(std::uint64_t minute, CheckFinding finding) {
  if (minute == 0 || finding == CheckFinding::kNone) return std::string();
  return IndexTimeText(minute) + " " + kFindingWords[static_cast<size_t>(finding)];
}

// A piece is an offset, not a pointer, so it stays right when text grows and moves. Views taken
// from text earlier may not survive the append.
TextPiece BackupIndex::Keep(std::string_view s) {
  const TextPiece piece{static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(s.size())};
  text.append(s.data(), s.size());
  return piece;
}

// The source is split at its last backslash as in ReadLine, but one without a backslash is
// accepted and kept whole as the source name.
void BackupIndex::Add(std::string_view name, std::string_view source, std::uint64_t copied, std::uint32_t row,
                      const CopyHash& hash) {
  IndexLine line;
  line.name = Keep(name);
  const size_t slash = source.find_last_of('\\');
  if (slash != std::string_view::npos) {
    const std::string_view folder = source.substr(0, slash + 1);
    // Lines are added one source folder after another.
    if (folders.empty() || folders.back() != folder) folders.emplace_back(folder);
    line.folder = static_cast<std::uint32_t>(folders.size() - 1);
    line.sourceName = Keep(source.substr(slash + 1));
  } else if (!source.empty()) {
    line.sourceName = Keep(source);
  }
  line.copied = copied;
  line.row = row;
  line.SetHash(hash);
  lines.push_back(line);
}

// A kept name goes before the row's, so a line with a row needs one only where its name differs
// from the row's. Source decides the other way round: there the row always wins.
std::string_view BackupIndex::Name(const IndexLine& line, const FileRows& rows) const {
  if (line.name.size || line.row == kNoRow) return Text(line.name);
  return rows.Name(line.row);
}

void BackupIndex::AppendKeptSource(std::string& out, const IndexLine& line) const {
  if (line.folder != kNoFolder) out += folders[line.folder];
  out += Text(line.sourceName);
}

std::string BackupIndex::KeptSource(const IndexLine& line) const {
  std::string source;
  AppendKeptSource(source, line);
  return source;
}

std::string BackupIndex::Source(const IndexLine& line, const FileRows& rows) const {
  return line.row == kNoRow ? KeptSource(line) : rows.Path(line.row);
}

// Writes all five columns, even for a line read from three, and leaves the line end to the caller.
// What is not known becomes an empty time or check column, which reads back as never.
void BackupIndex::AppendLine(std::string& out, const IndexLine& line, const FileRows& rows) const {
  out += Name(line, rows);
  out += '\t';
  if (line.row == kNoRow) {
    AppendKeptSource(out, line);
  } else {
    out += rows.Folder(line.row);
    out += rows.Name(line.row);
  }
  out += '\t';
  if (line.copied) out += IndexTimeText(line.copied);
  out += '\t';
  out += HashText(line.Hash());
  out += '\t';
  out += CheckedText(line.Checked(), line.Finding());
}

// Writes the lines that order names, by their index in index.lines and in that sequence; a line it
// leaves out is not written.
void WriteIndexText(const BackupIndex& index, const std::vector<std::uint32_t>& order, const FileRows& rows,
                    const std::function<void(const std::string&)>& put) {
  constexpr size_t kPiece = 1 << 16;
  std::string text = std::string(kByteOrderMark) + kIndexHeader + "\r\n";
  auto flush = [&](bool last) {
    // Called after whole lines only, so no piece splits a line and one can run somewhat over 65536
    // bytes. The last call puts whatever is left, even an empty text, so put must accept that.
    if (text.size() < kPiece && !last) return;
    put(text);
    text.clear();
  };
  for (std::uint32_t i : order) {
    index.AppendLine(text, index.lines[i], rows);
    text += "\r\n";
    flush(false);
  }
  for (const TextPiece& line : index.unreadable) {
    text += index.Text(line);
    text += "\r\n";
    flush(false);
  }
  flush(true);
}

std::string FormatIndex(const BackupIndex& index, const std::vector<std::uint32_t>& order,
                        const FileRows& rows) {
  std::string text;
  WriteIndexText(index, order, rows, [&](const std::string& piece) { text += piece; });
  return text;
}

// The digits of the date and time side by side, not a count of minutes: 2024-03-05 07:09 becomes
// 202403050709. Such numbers compare in time order, but their difference is no duration. They
// exceed 32 bits, hence the casts before multiplying.
std::uint64_t IndexMinute(const DateTime& when) {
  return ((((static_cast<std::uint64_t>(when.year) * 100 + static_cast<std::uint64_t>(when.month)) * 100 +
            static_cast<std::uint64_t>(when.day)) * 100 + static_cast<std::uint64_t>(when.hour)) * 100) +
         static_cast<std::uint64_t>(when.minute);
}

// Takes the digits apart again, two at a time from the right: 202403050709 / 10000 % 100 is the
// day, 5. Even the largest 64-bit value gives 24 characters, so the buffer is never too short.
std::string IndexTimeText(std::uint64_t minute) {
  char text[32];
  std::snprintf(text, sizeof text, "%04llu-%02llu-%02llu %02llu:%02llu",
                static_cast<unsigned long long>(minute / 100000000), static_cast<unsigned long long>(minute / 1000000 % 100),
                static_cast<unsigned long long>(minute / 10000 % 100), static_cast<unsigned long long>(minute / 100 % 100),
                static_cast<unsigned long long>(minute % 100));
  return text;
}

}  // namespace pelvar
