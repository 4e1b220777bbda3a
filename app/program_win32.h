#pragma once
// The composition root: the job's values, the window and the engine's
// procedures over it, built in start-up order on the platform Main hands in.
#include <optional>

#include "engine/check/background_check.h"
#include "engine/run/copy_run.h"
#include "engine/job/job_values.h"
#include "engine/schedule/last_summary_view.h"
#include "engine/base/platform.h"
#include "engine/job/data_folder.h"
#include "engine/schedule/schedule_record.h"
#include "engine/schedule/scheduler.h"
#include "engine/job/selection_list.h"
#include "engine/job/settings_store.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/win32.h"
#include "engine/base/one_at_a_time.h"
#include "ui/win32/form1_win32.h"
#include "ui/win32/restore_window_win32.h"

namespace pelvar {

struct Platform {
  FileSystem& fs;
  Profile& profile;
  Clock& clock;
  Prompter& prompter;
  KnownFolders& known;
};

class Program {
 public:
  Program(HINSTANCE instance, Platform platform);

  // Start-up, in Main's order. Initialize is false for a second copy (the
  // user has been told); CreateWindowAndControls false when the window
  // could not be made.
  bool Initialize() { return form_.Initialize(); }
  bool CreateWindowAndControls() { return form_.CreateWindowAndControls(); }
  // The load step (settings read, timer running, tray icon added), then the
  // window shown and its first activation.
  void LoadAndShow();
  // The message loop, until the program ends.
  int Run();

  Form1& Window() { return form_; }
  JobValues& Values() { return values_; }

 private:
  Platform platform_;
  JobValues values_;
  Form1 form_;
  // Where the job, the log and the record live, chosen by the settings load.
  DataFolder folder_;
  SettingsStore settings_;
  SelectionList selection_;
  // Runs see the window through this, which keeps each run's summary.
  LastSummaryView runView_;
  ScheduleRecord record_;
  // The run log lives in the data folder, chosen once the settings are loaded.
  std::optional<CopyRun> copyRun_;
  std::optional<Scheduler> scheduler_;
  // A backup run, a restore or a check, one at a time.
  OneAtATime oneAtATime_;
  // The share of the backup read back after each scheduled run, on a thread
  // and a file system of its own; the window's timer asks how it is going.
  void StartShare(const std::string& destinationDir);
  void FinishShare();
  static void CALLBACK OnShareTimer(HWND, UINT, UINT_PTR, DWORD);
  FileSystemWin32 checkFs_;
  std::optional<BackgroundCheck> share_;
  UINT_PTR shareTimer_ = 0;
  RestoreWindow restore_;
};

}  // namespace pelvar
