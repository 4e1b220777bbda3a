#pragma once
// The one job kept across restarts in "Vuvuver.ini" in the data folder (the
// Windows directory, or the user's own folder where that one refuses), with
// the safety copy "Vuvuver.bak" beside it.
#include <string>

#include "engine/job/data_folder.h"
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
  // Without a data folder the files stay in the Windows directory.
  SettingsStore(Profile& profile, FileSystem& fs, Prompter& prompter, Clock& clock,
                JobViews views, JobValues& values, DataFolder* folder = nullptr);

  // Once at start-up, after both directory lists were set to C:\. Sets
  // values.windowsDir, chooses the data folder (values.dataDir), fills the
  // controls and the values; every failure is reported ("Initializing!") and
  // loading goes on.
  void LoadSettings();
  // True only when the whole job was stored. A save that fails leaves the
  // settings file on disk as it was, except where the file could not be
  // replaced whole and took the writes itself. A data folder that takes no
  // file is reported as such, each time.
  bool SaveSettings();

 private:
  template <typename Action> void Initializing(Action&& action);
  std::string Read(const std::string& section, const std::string& key);
  bool FileExists(const std::string& path);
  void LoadTime(const std::string& key, bool startTime);
  void LoadDays();
  void LoadDestination();
  void LoadEntries();
  void LoadKeepDays();
  struct WriteRefused;
  void WriteAll(const std::string& file, const std::string& path, bool keepsWhatIsWritten);
  // WriteAll with its failure told, unless the folder's own message tells
  // it; false when it failed.
  bool Wrote(const std::string& file, const std::string& path, bool keepsWhatIsWritten);
  bool Present(const std::string& path);
  bool Removed(const std::string& path);
  bool IsReadOnly(const std::string& path);
  bool ReplaceWithRetries(const std::string& from, const std::string& to);
  bool SaveInPlace(const std::string& ini);
  void ShowFailure(const NumberedError& e);
  void ShowIniFull(const std::string& lastSavedEntry);
  std::string Dir() const;
  std::string SettingsName() const;
  bool FolderRefuses();
  void CarrySafetyCopy(const std::string& bak);

  Profile& profile_;
  FileSystem& fs_;
  Prompter& prompter_;
  Clock& clock_;
  ScheduleView& schedule_;
  SelectionView& selection_;
  DestinationView& destination_;
  JobValues& values_;
  DataFolder* folder_;
  // What the reads of the load name: the settings file as the profile names
  // it, or while moving in the old place's file.
  std::string readFile_ = kSettingsFileName;
};

}  // namespace pelvar
