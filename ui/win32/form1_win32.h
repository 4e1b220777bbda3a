#pragma once
// Form1, the program's one window: the five-tab dialog that edits the job,
// shows the run's progress and holds the tray icon. It is the view of every
// engine and window reaction; the procedures themselves live in engine/ and ui/.
#include <memory>
#include <string>
#include <vector>

#include "engine/backup_job.h"
#include "engine/job_controls.h"
#include "engine/job_values.h"
#include "engine/platform.h"
#include "engine/selection_view.h"
#include "platform/win32/win32.h"
#include "ui/save_validation.h"
#include "ui/schedule_controls.h"
#include "ui/win32/controls/check_box_win32.h"
#include "ui/win32/controls/control_host.h"
#include "ui/win32/controls/dir_list_win32.h"
#include "ui/win32/controls/drive_list_win32.h"
#include "ui/win32/controls/file_list_win32.h"
#include "ui/win32/controls/label_win32.h"
#include "ui/win32/controls/masked_edit_win32.h"
#include "ui/win32/controls/option_button_win32.h"
#include "ui/win32/controls/power_button_win32.h"
#include "ui/win32/controls/text_box_win32.h"
#include "ui/win32/controls/selection_list_win32.h"
#include "ui/win32/controls/tab_control_win32.h"
#include "ui/win32/tray_icon_win32.h"

namespace pelvar {

class CopyRun;
class DriveChangeFailure;
class Scheduler;
class SelectionList;
class SettingsStore;

// The platform the window's reactions work on; owned by Main.
struct Form1Services {
  FileSystem& fs;
  Profile& profile;
  Clock& clock;
  Prompter& prompter;
};

// A time box's got-focus reaction, posted (wparam: the TimeBox).
inline constexpr UINT kFocusReactionMessage = WM_APP + 0x101;

class Form1 : public RunView,
              public JobControls,
              public SelectionView,
              public ScheduleView,
              public SaveValidationView,
              public SaveView {
 public:
  Form1(HINSTANCE instance, Form1Services services);
  ~Form1() override;
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Start-up, in Main's order.
  // The one-copy-only test. False for a second copy: it has told the user
  // and set Ending; nothing has been loaded or shown.
  bool Initialize();
  bool CreateWindowAndControls();  // the window, hidden, with every control
  void Load();                     // directory lists, settings, timer, tray icon
  void Show();                     // shown, then the first activation
  HWND Handle() const { return hwnd_; }

  // The message loop's key preview: true when the message was taken.
  bool PreviewMessage(MSG& msg);
  // Hands one message to the window's controls (dialog navigation) or
  // dispatches it.
  void Deliver(MSG& msg);

  // RunView
  void SetCaption(const std::string& caption) override;
  void Repaint() override;
  void ShowTab(int index) override;
  void SetProgressLabel(int label, const std::string& text) override;
  void SetBusyPointer(bool busy) override;
  void LetPendingEventsRun() override;

  // JobControls
  std::string StartTimeText() override;
  void SetStartTimeText(const std::string& text) override;
  std::string IntervalText() override;
  void SetIntervalText(const std::string& text) override;
  bool AlwaysAtSelected() override;
  bool OrEachSelected() override;
  bool DailySelected() override;
  bool WeekdayTicked(int index) override;
  void SetWeekdayTicked(int index, bool ticked) override;  // also ScheduleView
  bool SaveLog() override;
  void SetSaveLog(bool ticked) override;
  bool Incremental() override;
  void SetIncremental(bool ticked) override;
  void SetDestinationDirList(const std::string& path) override;
  void SetDestinationDrive(const std::string& text) override;
  std::string DestinationText() override;
  void SetDestinationText(const std::string& text) override;
  std::vector<std::string> SelectionEntries() override;
  void AddSelectionEntry(const std::string& entry) override;

  // SelectionView
  std::string DirPath() override;
  std::vector<ListItem> FileItems() override;
  int CurrentFileIndex() override;
  std::vector<ListItem> Entries() override;
  void AddEntry(const std::string& entry) override;
  void RemoveEntry(int index) override;

  // ScheduleView
  void SelectOption(ScheduleOption option, bool selected) override;
  bool IsOptionSelected(ScheduleOption option) const override;  // also SaveValidationView
  void FocusTimeBox(TimeBox box) override;
  bool HasFocus(TimeBox box) const override;
  void FieldFocus() override;
  std::string TimeBoxText(TimeBox box) const override;  // also SaveValidationView
  bool IsWeekdayTicked(int weekday) const override;

  // SaveValidationView
  int SelectionCount() const override;
  std::string DestinationText() const override;
  void Focus(FocusTarget target) override;

  // SaveView
  void Minimize() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // Message handlers.
  void OnCreate();
  void OnSize(WPARAM type);
  bool OnClose();  // the close query; false: refused
  LRESULT OnQueryEndSession();
  void OnTimer(UINT_PTR id);
  void OnTrayEvent(LPARAM lparam);
  void OnMenuCommand(int id);
  bool OnActivate(WPARAM wparam);  // true: the focus was given back
  void PostFocusReaction(TimeBox box);
  void OnFocusReaction(WPARAM box);
  bool FocusMovedOnFrom(HWND box) const;
  bool OnSetCursor();

  // Layout (form1_layout_win32.cpp), in the Tab key's order.
  void CreateControls();
  void CreateWhenTab();
  void CreateWhatTab();
  void CreateWhereTab();
  void CreateProgressTab();
  void CreateAboutTab();
  void CreateLabel(win32::Label& label, int id, int tab, const char* text, int left, int top,
                   int width = 0, int height = 0);
  void OnTab(int tab, win32::Control& control);
  void CreateTrayMenu();

  // Reactions (form1_reactions_win32.cpp and form1_schedule_win32.cpp).
  void WireReactions();
  void WireScheduleReactions();
  void OnDrive1Change();
  void OnDrive2Change();
  void OnDir2Change();
  void OnSaveAndMinimize();
  void OnBackupNow();
  void OnViewLogFile();
  void OnExclude();
  void Restore();
  void CloseQuery();  // any way of closing: asks, and on Yes ends the process
  [[noreturn]] void EndProgram();

  // Key preview (form1_keys_win32.cpp).
  bool OnEnterKey();
  void MoveFocus(bool forward);
  std::vector<HWND> TabOrder() const;

  // The job as the window holds it now.
  BackupJob LiveBackupJob();

  HINSTANCE instance_;
  Form1Services services_;
  HWND hwnd_ = nullptr;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HMENU trayMenu_ = nullptr;
  TrayIcon tray_;
  JobValues values_;
  bool ending_ = false;
  bool listHasFocus_ = false;
  bool busy_ = false;
  bool closing_ = false;
  HWND savedFocus_ = nullptr;    // the control that had the focus at deactivation
  bool restoringFocus_ = false;  // giving it back: no focus reaction
  HANDLE instanceMutex_ = nullptr;

  win32::ControlHost host_;
  win32::TabControl sstab1_;
  // When
  win32::Label label3_, label5_, label8_, label4_, label7_, label9_, label6_;
  win32::OptionButton optionButton1_, optionButton2_, optionButton3_;
  win32::OptionGroup groupA_;  // OptionButton1 and OptionButton2
  win32::MaskedEdit maskEdBox1_, maskEdBox2_;
  win32::CheckBox checkBox2_[8];  // index 1 (Sunday) .. 7 (Saturday)
  win32::CheckBox checkBox1_, checkBox4_;
  win32::PowerButton command6_;
  // What
  win32::Label label1_;
  win32::SelectionList list1_;
  win32::DriveList drive1_;
  win32::DirList dir1_;
  win32::FileList file1_;
  win32::PowerButton command4_, command5_, command1_;
  win32::CheckBox checkBox3_;
  // Where
  win32::Label label2_;
  win32::TextBox text1_;
  win32::DriveList drive2_;
  win32::DirList dir2_;
  // Progress
  win32::Label progress_[5];  // Label10 .. Label14
  win32::PowerButton command7_;
  // About
  win32::Label label15_, label16_;
  // On the window
  win32::PowerButton command3_, command2_;

  // The engine's procedures over this window.
  std::unique_ptr<CopyRun> copyRun_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<SelectionList> selection_;
  std::unique_ptr<ScheduleControls> schedule_;
  struct DriveView;
  std::unique_ptr<DriveView> drive1View_, drive2View_;
  std::unique_ptr<DriveChangeFailure> drive1Failure_, drive2Failure_;
};

}  // namespace pelvar
