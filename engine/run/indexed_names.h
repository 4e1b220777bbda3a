#pragma once
// The names of one run's rows when the destination keeps an index: a source
// the index lists keeps its name, a name the index lists is never given to
// another source, and a new source takes its own name only where neither the
// index nor a file of the destination holds it, else the next free numbered
// form. Without an index every source is new and nothing in the destination
// is looked at, so the names are those of the first-come rule.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/backup_index.h"
#include "engine/run/destination_names.h"
#include "engine/store/file_rows.h"

namespace pelvar {

// Where the index is written before it is moved into place, when the run's
// private folder cannot be had.
inline constexpr const char* kIndexTempName = "~Index Vuvuver.tmp";
inline constexpr std::uint32_t kNoLine = 0xFFFFFFFF;

// Who holds the own name of a row that was numbered.
struct TakenName {
  std::string name;
  std::string by;
};

// A few bytes per row: a run of many files holds this for its whole length.
struct IndexedNames {
  BackupIndex index;                     // to be written: every line read, one more per new source
  std::vector<std::uint32_t> lineOfRow;  // the index line of each row; kNoLine for an empty row
  std::vector<bool> given;               // the row's name was given for the first time in this run
  std::unordered_map<std::uint32_t, TakenName> numbered;  // by row: numbered names given in this run
  std::vector<std::uint32_t> order;      // the index lines by name, as the file system compares names
};

struct NamingInput {
  const FileRows& rows;
  const std::string& destinationDir;  // ends in a backslash
  const CaseFold& fold;
  // True when a file or folder of that name is in the destination; asked
  // only when there is an index, for the names of new sources.
  const std::function<bool(const std::string& name)>& destinationHolds;
  const std::function<void()>& pulse;  // called now and then: naming many rows takes a while
};

// `read` is the destination's index, or null when it has none; it is taken
// over. A line whose name an earlier line holds (as the file system compares
// names) is kept as an unreadable one.
IndexedNames NameRows(const NamingInput& in, BackupIndex* read);

// The name row `row` is written under.
DestinationName NameOf(const IndexedNames& named, size_t row, const FileRows& rows,
                       const std::string& destinationDir);

}  // namespace pelvar
