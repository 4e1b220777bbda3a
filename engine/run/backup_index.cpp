/*
 * Reads the index file into lines of name, source and time, parted by tabs, and writes such lines
 * back. ParseIndex keeps the whole file in one string, and its lines hold 32-bit offsets into it
 * instead of strings of their own; Add appends to the same string. A line can instead point to a
 * row of the file table, whose path then supplies its source. Lines that cannot be read are kept
 * as they stand and written again after the others, so rewriting the index does not lose them.
 */
#include "engine/run/backup_index.h"

#include <cstdio>

namespace pelvar {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The lead byte tells how many continuation bytes follow: one for C2 to DF, two for E0 to EF,
// three for F0 to F4. Any other byte from 80 up fails as a lead.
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
      // Keeps the reads below inside the text: a lead that wants two more bytes fails when only
      // two are left, itself included.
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
    const auto byte = static_cast<unsigned char>(c);
    // Compared unsigned: where char is signed, the bytes of a UTF-8 letter are negative and would
    // pass for control characters.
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
  // An empty field is valid and leaves the time at 0.
  if (text.empty()) return true;
  static const char kForm[] = "dddd-dd-dd dd:dd";
  // sizeof counts the closing zero, so the text must have exactly 16 characters.
  if (text.size() != sizeof kForm - 1) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (kForm[i] != 'd') {
      if (text[i] != kForm[i]) return false;
      continue;
    }
    // Each digit is shifted in from the right: "2024-03-05 14:07" ends as 202403051407.
    if (text[i] < '0' || text[i] > '9') return false;
    *minute = *minute * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  // 0 stands for "never"; a time of that many zeros reads as one.
  return *minute != 0;
}

// `at`: where the line starts in `text`.
bool ReadLine(std::string_view text, std::uint32_t at, IndexLine* line) {
  const size_t first = text.find('\t');
  if (first == std::string_view::npos) return false;
  const size_t second = text.find('\t', first + 1);
  // Exactly two tabs: a third one makes the line unreadable rather than part of the time.
  if (second == std::string_view::npos || text.find('\t', second + 1) != std::string_view::npos) return false;
  line->name = TextPiece{at, static_cast<std::uint32_t>(first)};
  // Offsets count from the start of the whole text. For a line at 3 with a one-letter name, the
  // source starts at 5, past the name and its tab.
  line->source = TextPiece{static_cast<std::uint32_t>(at + first + 1), static_cast<std::uint32_t>(second - first - 1)};
  const std::string_view name = text.substr(0, first), source = text.substr(first + 1, second - first - 1);
  return ValidName(name) && source.find('\\') != std::string_view::npos &&
         ReadTime(text.substr(second + 1), &line->copied);
}

}  // namespace

BackupIndex ParseIndex(std::string bytes) {
  BackupIndex index;
  index.text = std::move(bytes);
  // Taken after the move, so that the positions found are positions in the string the index keeps.
  const std::string_view all(index.text);
  size_t at = all.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  bool first = true;
  while (at < all.size()) {
    size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    std::string_view text = all.substr(at, end - at);
    const auto start = static_cast<std::uint32_t>(at);
    // After a last line without a line feed this lies one past the end, which ends the loop.
    at = end + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // The header is skipped only as the very first line; the same text further down is treated
    // like any other line.
    const bool header = first && text == kIndexHeader;
    first = false;
    if (header || text.empty()) continue;
    IndexLine line;
    if (ValidUtf8(text) && ReadLine(text, start, &line))
      index.lines.push_back(line);
    else
      index.unreadable.push_back(TextPiece{start, static_cast<std::uint32_t>(text.size())});
  }
  return index;
}

// Appending may move the buffer, so a view taken from the text earlier must not be used
// afterwards; pieces stay good because they are offsets.
TextPiece BackupIndex::Keep(std::string_view s) {
  const TextPiece piece{static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(s.size())};
  text.append(s.data(), s.size());
  return piece;
}

void BackupIndex::Add(std::string_view name, std::string_view source, std::uint64_t copied, std::uint32_t row) {
  IndexLine line;
  line.name = Keep(name);
  line.source = Keep(source);
  line.copied = copied;
  line.row = row;
  lines.push_back(line);
}

std::string_view BackupIndex::Name(const IndexLine& line, const std::vector<FileTableEntry>& rows) const {
  // A name of the line's own wins; without one, the name is the last part of the row's path,
  // "b.txt" for "D:\a\b.txt". That view points into rows, which must outlive it unchanged.
  if (line.name.size || line.row == kNoRow) return Text(line.name);
  const std::string& path = rows[line.row].Path;
  const size_t slash = path.find_last_of('\\');
  return std::string_view(path).substr(slash == std::string::npos ? path.size() : slash + 1);
}

std::string_view BackupIndex::Source(const IndexLine& line, const std::vector<FileTableEntry>& rows) const {
  // Once a line has a row, its own source text is not looked at.
  return line.row == kNoRow ? Text(line.source) : std::string_view(rows[line.row].Path);
}

void WriteIndexText(const BackupIndex& index, const std::vector<std::uint32_t>& order,
                    const std::vector<FileTableEntry>& rows, const std::function<void(const std::string&)>& put) {
  constexpr size_t kPiece = 1 << 16;
  std::string text = std::string(kByteOrderMark) + kIndexHeader + "\r\n";
  auto flush = [&](bool last) {
    // Text goes out once 64 KB have gathered, so a large index is never held a second time as one
    // string here.
    if (text.size() < kPiece && !last) return;
    put(text);
    text.clear();
  };
  for (std::uint32_t i : order) {
    const IndexLine& line = index.lines[i];
    text += index.Name(line, rows);
    text += '\t';
    text += index.Source(line, rows);
    text += '\t';
    // A time of 0 leaves the field empty, which ReadTime turns into 0 again.
    if (line.copied) text += IndexTimeText(line.copied);
    text += "\r\n";
    flush(false);
  }
  // Their line ends were cut off in parsing and are added anew; the rest goes out byte for byte.
  for (const TextPiece& line : index.unreadable) {
    text += index.Text(line);
    text += "\r\n";
    flush(false);
  }
  flush(true);
}

std::string FormatIndex(const BackupIndex& index, const std::vector<std::uint32_t>& order,
                        const std::vector<FileTableEntry>& rows) {
  std::string text;
  WriteIndexText(index, order, rows, [&](const std::string& piece) { text += piece; });
  return text;
}

// Two decimal digits for each part below the year, so comparing two of these numbers compares the
// times.
std::uint64_t IndexMinute(const DateTime& when) {
  return ((((static_cast<std::uint64_t>(when.year) * 100 + static_cast<std::uint64_t>(when.month)) * 100 +
            static_cast<std::uint64_t>(when.day)) * 100 + static_cast<std::uint64_t>(when.hour)) * 100) +
         static_cast<std::uint64_t>(when.minute);
}

// Undoes IndexMinute by cutting off pairs of digits: 202403051407 / 1000000 is 202403, and % 100
// leaves month 03.
std::string IndexTimeText(std::uint64_t minute) {
  char text[32];
  std::snprintf(text, sizeof text, "%04llu-%02llu-%02llu %02llu:%02llu",
                static_cast<unsigned long long>(minute / 100000000), static_cast<unsigned long long>(minute / 1000000 % 100),
                static_cast<unsigned long long>(minute / 10000 % 100), static_cast<unsigned long long>(minute / 100 % 100),
                static_cast<unsigned long long>(minute % 100));
  return text;
}

}  // namespace pelvar
