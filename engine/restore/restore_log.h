#pragma once
// The restore log, "Restore Vuvuver.txt" in the data folder: UTF-8 with a
// byte-order mark and CRLF line ends (Notepad shows it as it is). A first
// line says what was restored from where, then one line per file
// ("source<TAB>backup name<TAB>what was done or why not"), then the summary.
// A log that cannot be written never stops the restore.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/platform.h"
#include "engine/restore/restore_run.h"

namespace pelvar {

class RestoreLog {
 public:
  // `dataDir` ends in a backslash; empty: no log.
  RestoreLog(FileSystem& fs, Clock& clock, std::string dataDir);
  ~RestoreLog();
  RestoreLog(const RestoreLog&) = delete;
  RestoreLog& operator=(const RestoreLog&) = delete;

  void Begin(const std::string& backupDir, const RestoreChoice& choice);
  void File(const std::string& source, std::string_view backupName, const std::string& result);
  // A line of its own (an index that cannot be read, a restore cancelled).
  void Note(const std::string& text);
  void End(const std::string& summary);
  // Why the log could not be written; empty when it was.
  const std::string& Failure() const { return failure_; }

 private:
  void Put(const std::string& text, bool now);

  FileSystem& fs_;
  Clock& clock_;
  const std::string path_;
  std::unique_ptr<TextFile> file_;
  std::string pending_;  // written in pieces: one write per file costs more than the file
  std::string failure_;
};

}  // namespace pelvar
