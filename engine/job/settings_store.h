#pragma once
// The one job kept across restarts in "Vuvuver.ini" in the Windows
// directory, with the safety copy "Vuvuver.bak" beside it.
#include <string>

#include "engine/job/job_values.h"
#include "engine/base/numbered_error.h"
#include "engine/job/job_views.h"
#include "engine/base/platform.h"

namespace pelvar {

inline constexpr const char* kSettingsFileName = "Vuvuver.ini";
inline constexpr const char* kSafetyCopyName = "Vuvuver.bak";
// The new settings file is built whole under this name, then put in place.
inline constexpr const char* kNewSettingsName = "Vuvuver.new";

class SettingsStore {
 public:
  SettingsStore(Profile& profile, FileSystem& fs, Prompter& prompter, Clock& clock,
                JobViews views, JobValues& values);

  // Once at start-up, after both directory lists were set to C:\. Sets
  // values.windowsDir, fills the controls and the values; every failure is
  // reported ("Initializing!") and loading goes on.
  void LoadSettings();
  // True only when the whole job was stored. A save that fails leaves the
  // settings file on disk as it was, except where the file could not be
  // replaced whole and took the writes itself.
  bool SaveSettings();

 private:
  template <typename Action> void Initializing(Action&& action);
  std::string Read(const std::string& section, const std::string& key);
  bool FileExists(const std::string& path);
  void LoadTime(const std::string& key, bool startTime);
  void LoadDays();
  void LoadDestination();
  void LoadEntries();
  struct WriteRefused;
  void WriteAll(const std::string& file, const std::string& path, bool keepsWhatIsWritten);
  bool Present(const std::string& path);
  bool Removed(const std::string& path);
  bool IsReadOnly(const std::string& path);
  bool ReplaceWithRetries(const std::string& from, const std::string& to);
  bool SaveInPlace(const std::string& ini);
  void ShowFailure(const NumberedError& e);
  void ShowIniFull(const std::string& lastSavedEntry);

  Profile& profile_;
  FileSystem& fs_;
  Prompter& prompter_;
  Clock& clock_;
  ScheduleView& schedule_;
  SelectionView& selection_;
  DestinationView& destination_;
  JobValues& values_;
};

}  // namespace pelvar
