#pragma once
// What the scheduler keeps across starts: the last Always-at occurrence that
// was run or caught up (or the moment the record was started anew), and the
// summary the last run left in Label14. It lives in a small profile file of
// its own beside the settings file, in the data folder, written whole under a temporary name and
// moved over the old one in one step, so that keeping it can never touch the
// settings file or its safety copy. It shows no message of its own: a record
// that cannot be read counts as missing, one that cannot be written is simply
// not there next time (a data folder that takes no file says so, once).
#include <optional>
#include <string>

#include "engine/base/platform.h"
#include "engine/job/data_folder.h"

namespace pelvar {

inline constexpr const char* kScheduleRecordName = "Vuvuver Schedule.ini";
inline constexpr const char* kNewScheduleRecordName = "Vuvuver Schedule.new";

class ScheduleRecord {
 public:
  ScheduleRecord(Profile& profile, FileSystem& fs, DataFolder* folder = nullptr)
      : profile_(profile), fs_(fs), folder_(folder) {}

  // Reads the record in `dir` (with its trailing backslash), where it is kept
  // from now on; while the data folder moves in and `dir` has none yet, the
  // old place's record.
  void Load(const std::string& dir);
  // None when no record could be read.
  const std::optional<DateTime>& Occurrence() const { return occurrence_; }
  const std::string& Summary() const { return summary_; }

  // Each change stores the whole record at once.
  void SetOccurrence(const DateTime& when);
  // An empty or unchanged summary stores nothing.
  void SetSummary(const std::string& summary);
  // What the last scheduled run that met trouble told (empty: none stands).
  const std::string& Trouble() const { return trouble_; }
  // An unchanged text stores nothing.
  void SetTrouble(const std::string& text);

 private:
  void Store();

  Profile& profile_;
  FileSystem& fs_;
  DataFolder* folder_;
  std::string dir_;
  std::optional<DateTime> occurrence_;
  std::string summary_;
  std::string trouble_;
};

}  // namespace pelvar
