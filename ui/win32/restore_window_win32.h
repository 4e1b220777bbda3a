#pragma once
// The restore window: a top-level window of its own beside Form1, which does
// not block it or the scheduler. It reads the index of a backup folder (the
// job's destination at first), lists its lines in a virtual list (the texts
// stay in the catalog), narrows them by a filter, and puts the ticked lines
// back where they came from or into a folder. The long steps (reading the
// index, looking at every source, the restore itself) let the window's
// events through, as a backup run does.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/numbered_error.h"
#include "engine/base/one_at_a_time.h"
#include "engine/base/platform.h"
#include "engine/check/background_check.h"
#include "engine/job/job_values.h"
#include "engine/run/event_pulse.h"
#include "engine/restore/as_of_choice.h"
#include "engine/restore/restore_catalog.h"
#include "engine/restore/restore_run.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/win32.h"
#include "ui/win32/object_window_win32.h"
#include "ui/restore_list_model.h"
#include "ui/win32/taskbar_progress_win32.h"
#include "ui/work_progress_tip.h"
#include "ui/win32/controls/control_host.h"
#include "ui/win32/controls/date_time_box_win32.h"
#include "ui/win32/controls/edit_box_win32.h"
#include "ui/win32/controls/label_win32.h"
#include "ui/win32/controls/text_list_win32.h"
#include "ui/win32/controls/option_button_win32.h"
#include "ui/win32/controls/power_button_win32.h"
#include "ui/win32/controls/progress_bar_win32.h"
#include "ui/win32/controls/text_box_win32.h"
#include "ui/win32/controls/virtual_list_view_win32.h"
#include "ui/win32/versions_window_win32.h"

namespace pelvar {

// What the restore window works with; built by the composition root.
struct RestoreWindowEngine {
  FileSystem& fs;
  Clock& clock;
  Prompter& prompter;
  RunView& events;        // LetPendingEventsRun: the whole program's events
  OneAtATime& oneAtATime;
  JobValues& values;      // the job's destination and the data folder
  // Damage a check found (the balloon's text; empty: nothing new), told as
  // a run's trouble is.
  std::function<void(const std::string&)> checkFound = nullptr;
};

class RestoreWindow : private RestoreProgress {
 public:
  RestoreWindow(HINSTANCE instance, const RestoreWindowEngine& engine);
  ~RestoreWindow() override;
  RestoreWindow(const RestoreWindow&) = delete;
  RestoreWindow& operator=(const RestoreWindow&) = delete;

  // Opens the window at the job's destination; when it is open already,
  // brings it to the front as it is.
  void Open();
  HWND Handle() const { return hwnd_; }

 private:
  class CatalogLines;
  enum class Work { kNone, kListing, kRestoring, kChecking };

  bool CreateWindowAndControls();
  template <class T>
  friend LRESULT CALLBACK win32::ObjectWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // Message handlers.
  void OnCreate();
  void OnSize();
  void OnDpiChanged(int dpi, const RECT& suggested);
  void OnGetMinMaxInfo(MINMAXINFO& info) const;
  void OnClose();

  // Control events.
  void OnBrowseBackupFolder();
  void OnBrowseIntoFolder();
  void OnFilterChange();
  void OnColumnClick(int column);
  void OnToggle(const std::vector<std::size_t>& rows);
  void OnSelect(bool all);
  void OnRestore();
  void OnCancel();
  // "Check": every copy and version of the folder shown read back against
  // its hash, on a thread of its own; the window's timer shows how far.
  void OnCheck();
  void OnCheckTimer();
  // `stopped`: by another long job, which goes on at once (the list is not read again).
  void FinishCheck(bool stopped);
  // "As it was on:": each line's copy chosen again, its state judged again.
  void OnAsOfChange();
  // A line's versions ("Versions...", a double-click, Enter on the list).
  void OnVersions(std::size_t row);
  void OnVersionPicked(std::size_t line, std::size_t version);

  // Reads the index of `folder`, shows its lines, then fills in their states.
  void List(const std::string& folder);
  void Survey();
  // The restore of `lines` from the copies `copies` chooses (null: the current ones).
  void Restore(const std::vector<std::size_t>& lines, const CopyChooser* copies);
  // The moment of "As it was on:": kAsOfNow until the user changes it.
  std::uint64_t Moment() const;
  std::string CellText(std::size_t row, int column) const;
  void ShowRows();
  void ShowCount();
  void ShowSummary(const RestoreSummary& summary);
  // Which controls the user may work while `work_` goes on.
  void EnableForWork();
  void Arrange();  // every control at its place for the client size and dpi_
  void Pulse() override;

  // RestoreProgress
  void Restoring(std::size_t done, std::size_t total, const std::string& source) override;
  bool Cancelled() override { return cancel_; }
  bool GoOnAfterDiskFull(const std::string& message) override;

  HINSTANCE instance_;
  RestoreWindowEngine engine_;
  HWND hwnd_ = nullptr;
  int dpi_ = 96;
  Work work_ = Work::kNone;
  bool cancel_ = false;
  EventPulse pulse_;
  // How far a restore is, on the tray icon's tip and this window's taskbar button.
  WorkProgressTip restoringTip_{"Restoring"};
  WorkProgressTip checkingTip_{"Checking"};
  TaskbarProgress taskbar_;

  std::optional<RestoreCatalog> catalog_;
  KeptVersions versions_;
  std::optional<AsOfChoice> asOf_;  // over catalog_ and versions_
  bool asOfChanged_ = false;
  std::unique_ptr<CatalogLines> lines_;
  RestoreListModel model_;

  win32::ControlHost host_;
  win32::Label folderLabel_, message_, filterLabel_, count_, putLabel_, existingLabel_, current_,
      summary_;
  win32::TextBox folder_, into_;
  win32::PowerButton browseFolder_, selectAll_, selectNone_, browseInto_, restore_, cancelButton_;
  win32::EditBox filter_;
  win32::VirtualListView list_;
  win32::OptionGroup whereGroup_, existingGroup_;
  win32::OptionButton whereCame_, intoFolder_, leaveIt_, replaceNewer_;
  win32::ProgressBar progress_;
  win32::TextList notRestored_;
  win32::Label asOfLabel_;
  win32::DateTimeBox asOfBox_;
  win32::PowerButton versionsButton_;
  VersionsWindow versionsWindow_;
  win32::PowerButton checkButton_;
  FileSystemWin32 checkFs_;  // the check's thread has a file system of its own
  std::optional<BackgroundCheck> check_;
};

}  // namespace pelvar
