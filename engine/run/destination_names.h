#pragma once
// The name each row of a run is written under in the flat destination.
// Every file keeps its own name, unless an earlier row of another source
// already took it; then it gets the next free numbered form, as Windows
// names a kept second copy ("notes (2).txt"). Decided once over the whole
// table, so the same selection over the same folders gives every file the
// same name on every run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/file_rows.h"

namespace pelvar {

struct DestinationName {
  std::string target;  // full path in the destination directory
  bool numbered = false;
  // When numbered: the name that was taken, as the destination holds it,
  // and the source that holds it.
  std::string takenName;
  std::string takenBy;
  // The name was given for the first time in this run (not one the
  // destination's index already held for this source).
  bool given = false;
};

// The file system's case-blind form of a path (FileSystem::FoldCase).
using CaseFold = std::function<std::string(const std::string&)>;

// One name per row of `rows`, in their order, for a destination without an
// index; `destinationDir` ends in a backslash. An empty row gets the bare
// directory (the run skips it). The same source path on two rows gets one
// name.
std::vector<DestinationName> NameDestinations(const FileRows& rows,
                                              const std::string& destinationDir, const CaseFold& fold);

// "notes.txt" as the `number`th copy: "notes (2).txt"; the number goes
// before the last dot, and a name whose only dot starts it (".profile") has
// no extension.
std::string NumberedName(const std::string& name, std::int64_t number);

}  // namespace pelvar
