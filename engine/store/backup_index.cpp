#include "engine/store/backup_index.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace pelvar {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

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
  if (text.empty()) return true;
  static const char kForm[] = "dddd-dd-dd dd:dd";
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

// A well-formed line's texts.
struct LineTexts {
  std::string_view name, folder, sourceName;
  std::uint64_t copied = 0;
  CopyHash hash;
  std::uint64_t checked = 0;
  CheckFinding finding = CheckFinding::kNone;
};

// "2026-12-17 03:12 good" (or damaged, missing); empty: never checked.
bool ReadChecked(std::string_view text, std::uint64_t* minute, CheckFinding* finding) {
  *minute = 0;
  *finding = CheckFinding::kNone;
  if (text.empty()) return true;
  const size_t space = text.find(' ', 11);
  if (space == std::string_view::npos || !ReadTime(text.substr(0, space), minute) || *minute == 0) return false;
  const std::string_view word = text.substr(space + 1);
  if (word == "good") *finding = CheckFinding::kGood;
  else if (word == "damaged") *finding = CheckFinding::kDamaged;
  else if (word == "missing") *finding = CheckFinding::kMissing;
  else return false;
  return true;
}

bool ReadLine(std::string_view text, LineTexts* line) {
  std::string_view fields[5];
  size_t count = 0, at = 0;
  for (;;) {
    const size_t tab = text.find('\t', at);
    if (count == 5) return false;
    fields[count++] = text.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at);
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  // Three columns before the hashes, five since.
  if (count != 3 && count != 5) return false;
  line->name = fields[0];
  const std::string_view source = fields[1];
  const size_t slash = source.find_last_of('\\');
  if (!ValidName(line->name) || slash == std::string_view::npos) return false;
  line->folder = source.substr(0, slash + 1);
  line->sourceName = source.substr(slash + 1);
  if (!ReadTime(fields[2], &line->copied)) return false;
  if (count == 3) return true;
  return ReadHashText(fields[3], &line->hash) && ReadChecked(fields[4], &line->checked, &line->finding);
}

}  // namespace

BackupIndex ParseIndex(std::string bytes, const std::function<void()>& pulse) {
  BackupIndex index;
  const std::string_view all(bytes);
  index.lines.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
  // The folders by their text while the bytes are there to point into.
  std::unordered_map<std::string_view, std::uint32_t> folderOf;
  size_t at = all.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  bool first = true;
  for (size_t count = 0; at < all.size(); ++count) {
    if (pulse && count % 1024 == 0) pulse();
    size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    std::string_view text = all.substr(at, end - at);
    at = end + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const bool header = first && (text == kIndexHeader || text == kIndexHeaderWithHashes);
    first = false;
    if (header || text.empty()) continue;
    LineTexts read;
    if (!ValidUtf8(text) || !ReadLine(text, &read)) {
      index.unreadable.push_back(index.Keep(text));
      continue;
    }
    IndexLine line;
    line.name = index.Keep(read.name);
    // Most sources have the name they are backed up under: kept once.
    line.sourceName = read.sourceName == read.name ? line.name : index.Keep(read.sourceName);
    const auto [folder, added] = folderOf.try_emplace(read.folder, static_cast<std::uint32_t>(index.folders.size()));
    if (added) index.folders.emplace_back(read.folder);
    line.folder = folder->second;
    line.copied = read.copied;
    line.hash = read.hash;
    line.checked = read.checked;
    line.finding = read.finding;
    index.lines.push_back(line);
  }
  index.text.shrink_to_fit();
  return index;
}

TextPiece BackupIndex::Keep(std::string_view s) {
  const TextPiece piece{static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(s.size())};
  text.append(s.data(), s.size());
  return piece;
}

void BackupIndex::Add(std::string_view name, std::string_view source, std::uint64_t copied, std::uint32_t row) {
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
  lines.push_back(line);
}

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
}

void WriteIndexText(const BackupIndex& index, const std::vector<std::uint32_t>& order, const FileRows& rows,
                    const std::function<void(const std::string&)>& put) {
  constexpr size_t kPiece = 1 << 16;
  std::string text = std::string(kByteOrderMark) + kIndexHeader + "\r\n";
  auto flush = [&](bool last) {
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

std::uint64_t IndexMinute(const DateTime& when) {
  return ((((static_cast<std::uint64_t>(when.year) * 100 + static_cast<std::uint64_t>(when.month)) * 100 +
            static_cast<std::uint64_t>(when.day)) * 100 + static_cast<std::uint64_t>(when.hour)) * 100) +
         static_cast<std::uint64_t>(when.minute);
}

std::string IndexTimeText(std::uint64_t minute) {
  char text[32];
  std::snprintf(text, sizeof text, "%04llu-%02llu-%02llu %02llu:%02llu",
                static_cast<unsigned long long>(minute / 100000000), static_cast<unsigned long long>(minute / 1000000 % 100),
                static_cast<unsigned long long>(minute / 10000 % 100), static_cast<unsigned long long>(minute / 100 % 100),
                static_cast<unsigned long long>(minute % 100));
  return text;
}

}  // namespace pelvar
