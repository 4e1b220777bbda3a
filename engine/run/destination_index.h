#pragma once
// The destination's index as one run keeps it: read before the naming, the
// rows named by it, and written whole, in one step, after the naming (before
// the first copy) and again at the end with the copy times. A failure to
// read or write it never stops the run; the run asks for what to tell.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/run/indexed_names.h"

namespace pelvar {

class DestinationIndex {
 public:
  // `destinationDir` ends in a backslash.
  DestinationIndex(FileSystem& fs, Clock& clock, std::string destinationDir);

  // Reads the index, if the destination has one; before the table is
  // built, so that the file's text is gone before the table grows. An index
  // that is there but cannot be read is kept as it is: the run then gives
  // no name a file of the destination holds, and never writes over it.
  void Read(const std::function<void()>& pulse = nullptr);
  // Names every row of `rows`, which must outlive this object.
  void Name(const FileRows& rows, const std::function<void()>& pulse);
  DestinationName NameOf(size_t row) const { return pelvar::NameOf(named_, row, *rows_, dir_); }
  const IndexedNames& Named() const { return named_; }
  // Whether `fits` holds for every name and source of the index that is not
  // a row's path (numbered names, names kept from the index, sources gone):
  // texts the log may hold.
  bool KeptTextsAll(const std::function<bool(const std::string&)>& fits) const;

  // The row was copied just now, to a copy of `hash` (not known: a copy
  // whose hash was not taken). A new copy is not checked yet.
  void Copied(size_t row, const CopyHash& hash);
  // The row's line as the file holds it (without its line end), as it
  // stands now: before Copied(), the line of the copy about to be replaced.
  // Empty for a row the index does not name.
  std::string LineText(size_t row) const;

  // Writes the index whole through `folder` (the run's private folder;
  // empty: a temporary name beside it) and moves it into place. Returns the
  // failure, after removing what it made; none when the index was written,
  // is not to be written, or the destination is not there (the copies fail
  // and tell of that themselves).
  // `pulse` is called between two pieces of the text.
  std::optional<NumberedError> Write(const std::string& folder, const std::function<void()>& pulse = nullptr);

  // The failure to read the index, if there was one.
  const std::optional<NumberedError>& ReadFailure() const { return readFailure_; }
  const std::string& Path() const { return path_; }

 private:
  FileSystem& fs_;
  Clock& clock_;
  const std::string dir_;
  const std::string path_;
  bool found_ = false;  // the destination has an index (readable or not)
  BackupIndex read_;
  const FileRows* rows_ = nullptr;
  IndexedNames named_;
  std::optional<NumberedError> readFailure_;
};

// The log's line (without its line end) and the end-of-run message for an
// index that could not be written or read.
std::string IndexNotWrittenLine(const std::string& path, const NumberedError& error);
std::string IndexNotReadLine(const std::string& path, const NumberedError& error);
// `filesCopied`: the run copied a file; the message says so then.
std::string IndexNotWrittenMessage(const std::string& path, const NumberedError& error, bool filesCopied);
std::string IndexNotReadMessage(const std::string& path, const NumberedError& error, bool filesCopied);

}  // namespace pelvar
