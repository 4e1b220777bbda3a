#pragma once
// The check log, "Check Vuvuver.txt" in the data folder: UTF-8 with a
// byte-order mark and CRLF line ends. A first line names the folder and the
// time, then one line per copy or version that is not good ("backup
// name<TAB>source<TAB>what was found"), then the summary. A log that cannot
// be written never stops the check.
#include <memory>
#include <string>

#include "engine/base/platform.h"
#include "engine/check/check_texts.h"

namespace pelvar {

class CheckLog {
 public:
  // `dataDir` ends in a backslash; empty: no log.
  CheckLog(FileSystem& fs, Clock& clock, const std::string& dataDir);
  ~CheckLog();
  CheckLog(const CheckLog&) = delete;
  CheckLog& operator=(const CheckLog&) = delete;

  // `share`: the part read after a scheduled run, not the whole backup.
  void Begin(const std::string& backupDir, bool share);
  void Found(const ToldFinding& found);
  void Note(const std::string& text);
  void End(const std::string& summary);
  const std::string& Path() const { return path_; }

 private:
  void Put(const std::string& text, bool now);

  FileSystem& fs_;
  Clock& clock_;
  const std::string path_;
  std::unique_ptr<TextFile> file_;
  std::string pending_;
};

}  // namespace pelvar
