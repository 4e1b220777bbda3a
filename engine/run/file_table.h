#pragma once
// The flat list of concrete files one run copies, built from the selection
// entries at the start of the run and emptied at its end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/store/file_rows.h"

namespace pelvar {

class FileTable {
 public:
  FileTable(FileSystem& fs, Prompter& prompter);

  // Appends one row for `path`. Throws the NumberedError of the length read
  // (53 for a missing file) and then appends nothing.
  void AddFile(const std::string& path);
  // Appends one row per plain file directly inside `dir` (with its trailing
  // backslash). Always reserves one row first, which stays empty when the
  // directory holds no plain file. Settles its own failures with a message:
  // a name that fails is reported and the others are still added. Throws
  // the NumberedError of the read when `dir` itself is not there (53 for a
  // missing folder, 68 or 76 for a missing drive), after reserving the row.
  void MtxAddDir(const std::string& dir);
  // Called once per file added, so a long expansion can let the window answer.
  void SetPulse(std::function<void()> pulse) { pulse_ = std::move(pulse); }
  // The text after the last backslash; empty when there is none.
  static std::string FileName(const std::string& path);
  void Clear();

  std::int64_t Count() const { return static_cast<std::int64_t>(rows_.size()); }
  // A row's full source path (empty in a row that was reserved and never
  // filled) and its length in bytes when it was filled.
  std::string Path(std::int64_t index) const { return rows_.Path(static_cast<size_t>(index)); }
  std::int64_t Length(std::int64_t index) const { return rows_.Length(static_cast<size_t>(index)); }
  const FileRows& Rows() const { return rows_; }

 private:
  FileSystem& fs_;
  void Report(const NumberedError& error, const std::string& path);
  void Pulse() {
    if (pulse_) pulse_();
  }

  Prompter& prompter_;
  FileRows rows_;
  std::function<void()> pulse_;
};

}  // namespace pelvar
