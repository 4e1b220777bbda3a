#pragma once
// Which copy of a line a restore takes: the current one in the backup
// folder, or a version kept in its "Versions Vuvuver" folder. A restore
// without a chooser takes the current copies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/platform.h"
#include "engine/store/copy_hash.h"

namespace pelvar {

struct ChosenCopy {
  enum class Kind : std::uint8_t {
    kCurrent,   // the copy in the backup folder
    kVersion,   // a kept version
    kNoneThen,  // the backup held no copy of it at the moment asked for
  };
  Kind kind = Kind::kCurrent;
  std::string path;   // kVersion: the version's full path
  std::string shown;  // kVersion: "Versions Vuvuver\<run>\<name>", as the log names it
  FileDetails details;  // kVersion: its length, last-write time and attributes
  std::string why;    // kNoneThen: what the log and the window say
  // kCurrent and kVersion: the hash of the copy's bytes (the index's, or the
  // run folder's list); not known for a copy of before the hashes.
  CopyHash hash;
};

class CopyChooser {
 public:
  virtual ~CopyChooser() = default;
  virtual ChosenCopy Chosen(std::size_t line) const = 0;
  // What the restore log's first line adds (", as it was on ..."); empty: nothing.
  virtual std::string Told() const = 0;
};

}  // namespace pelvar
