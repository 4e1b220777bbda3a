#pragma once
// The index a destination keeps of its copies, "Index Vuvuver.txt": which
// source each backup name holds and when that source was last copied. Its
// text form is UTF-8 with a byte-order mark and CRLF line ends: a header
// line, then "name<TAB>source<TAB>yyyy-mm-dd hh:mm<TAB>hash<TAB>checked" per
// backup name. An index of the time before the hashes (three columns) is
// read all the same, its lines without a hash, and written in five.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/platform.h"
#include "engine/store/copy_hash.h"
#include "engine/store/file_rows.h"

namespace pelvar {

inline constexpr const char* kIndexFileName = "Index Vuvuver.txt";
inline constexpr const char* kIndexHeader = "Backup name\tSource path\tLast copied\tXXH128\tChecked";
// The header of an index of before the hashes.
inline constexpr const char* kThreeColumnIndexHeader = "Backup name\tSource path\tLast copied";
inline constexpr std::uint32_t kNoRow = 0xFFFFFFFF;

// A piece of BackupIndex::text.
struct TextPiece {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
};

inline constexpr std::uint32_t kNoFolder = 0xFFFFFFFF;

// What the last check of a copy against its hash found ("Checked" column:
// "2026-12-17 03:12 good", "... damaged", "... missing"; empty: never checked).
enum class CheckFinding : std::uint8_t { kNone, kGood, kDamaged, kMissing };

// One line, a few bytes: a run holds one per file of the destination. Its
// texts are pieces of the index's text and its source folder is one of the
// index's folders (the sources of a destination share a few folders); while
// a row of the run's table holds the source, the line takes the source (and
// its own name) from there. The hash and the last check are packed (see
// their accessors): 56 bytes a line, not 72.
struct IndexLine {
  TextPiece name;                    // empty: the file name of `row`'s source
  std::uint32_t folder = kNoFolder;  // the source's folder; kNoFolder while `row` is set
  std::uint32_t row = kNoRow;        // the row of the run's table that holds the source
  TextPiece sourceName;              // the source's file name, after its folder
  std::uint64_t copied = 0;          // the last copy as yyyymmddhhmm, local time; 0 before the first
  std::uint64_t hashHigh = 0;        // of the last copy's bytes, when known
  std::uint64_t hashLow = 0;
  // Bits 0-39: the last check as yyyymmddhhmm (0: never checked); 40-41 what
  // it found; 42: the hash is known.
  std::uint64_t packed = 0;

  // The last copy's hash; not known before the first hashed copy.
  CopyHash Hash() const;
  void SetHash(const CopyHash& hash);
  // The last check, local time (0: never checked), and what it found.
  std::uint64_t Checked() const;
  CheckFinding Finding() const;
  // `minute` 0 (or a finding of kNone): never checked.
  void SetCheck(std::uint64_t minute, CheckFinding finding);
};

struct BackupIndex {
  std::string text;                  // the names and file names read, and those of lines added since
  std::vector<std::string> folders;  // every source folder once, with its last backslash
  std::vector<IndexLine> lines;      // in the order read or added
  std::vector<TextPiece> unreadable; // lines kept as they were, without their line end

  std::string_view Text(TextPiece piece) const { return std::string_view(text).substr(piece.at, piece.size); }
  // Keeps `s` in the text.
  TextPiece Keep(std::string_view s);
  // A line of its own texts (for a name given in this run, or in tests).
  void Add(std::string_view name, std::string_view source, std::uint64_t copied = 0, std::uint32_t row = kNoRow,
           const CopyHash& hash = CopyHash());
  // A line's name and source, from the table row that holds it where one does.
  std::string_view Name(const IndexLine& line, const FileRows& rows) const;
  std::string Source(const IndexLine& line, const FileRows& rows) const;
  // The source as the index holds it, whether or not a row holds it now.
  std::string KeptSource(const IndexLine& line) const;
  void AppendKeptSource(std::string& out, const IndexLine& line) const;
  // The line as the file holds it, without its line end.
  void AppendLine(std::string& out, const IndexLine& line, const FileRows& rows) const;
};

// Reads the text of an index (taken over whole). A line that is not a
// well-formed entry is kept in `unreadable`; nothing fails. `pulse` is
// called now and then: a big index takes a while.
BackupIndex ParseIndex(std::string bytes, const std::function<void()>& pulse = nullptr);

// The file's text: the lines in `order` (the naming sorts them by name as the
// file system compares names), then the unreadable lines as they came. It is
// handed to `put` a piece at a time, so that a big index is never held twice.
void WriteIndexText(const BackupIndex& index, const std::vector<std::uint32_t>& order,
                    const FileRows& rows, const std::function<void(const std::string&)>& put);
// The same text whole.
std::string FormatIndex(const BackupIndex& index, const std::vector<std::uint32_t>& order,
                        const FileRows& rows);

// The "Checked" column's text ("2026-12-17 03:12 good"); empty: never checked.
std::string CheckedText(std::uint64_t minute, CheckFinding finding);

// A moment as the index keeps it (yyyymmddhhmm), and as it writes it ("2026-12-15 14:05").
std::uint64_t IndexMinute(const DateTime& when);
std::string IndexTimeText(std::uint64_t minute);

}  // namespace pelvar
