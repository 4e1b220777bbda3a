#pragma once
// Form1, the program's one window: creation, the tab control with its five
// pages, the two buttons below it, the timer, the tray icon and its menu, the
// close query, activation and key preview. What each tab shows and does
// lives in its page (when_page_win32.h and the others).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/job/job_values.h"
#include "engine/job/job_views.h"
#include "engine/base/platform.h"
#include "engine/run/unattended_policy.h"
#include "platform/win32/win32.h"
#include "ui/win32/about_page_win32.h"
#include "ui/win32/controls/control_host.h"
#include "ui/win32/focus_path_win32.h"
#include "ui/win32/layout_win32.h"
#include "ui/win32/progress_page_win32.h"
#include "ui/win32/taskbar_progress_win32.h"
#include "ui/win32/tray_icon_win32.h"
#include "ui/win32/what_page_win32.h"
#include "ui/win32/when_page_win32.h"
#include "ui/win32/where_page_win32.h"

namespace pelvar {

class CopyRun;
class OneAtATime;
class Scheduler;
class SelectionList;
class SettingsStore;

// The engine's procedures the window's reactions call; built by Main.
struct Form1Engine {
  SettingsStore& settings;
  SelectionList& selection;
  CopyRun& copyRun;
  Scheduler& scheduler;
  std::function<void()> runEnded;  // after a run by hand returned
  // How the file system tells paths apart (FileSystem::FoldCase).
  CaseFold fold;
  OneAtATime& oneAtATime;          // a run by hand is refused during a restore
  std::function<void()> openRestore;  // "&Restore files..." and the tray's "Restore files..."
};

class Form1 : public RunView, public TrayNotice, public WaitingWindow {
 public:
  Form1(HINSTANCE instance, Prompter& prompter, JobValues& values);
  ~Form1() override;
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Start-up, in Main's order.
  // The one-copy-only test. False for a second copy: it has told the user
  // and set Ending; nothing has been loaded or shown.
  bool Initialize();
  bool CreateWindowAndControls();  // the window, hidden, with every control
  void Load(SettingsStore& settings);  // directory lists at C:\, then the settings
  void Start(const Form1Engine& engine);  // reactions on the engine, timer, tray icon
  void Show();                     // shown, then the first activation
  HWND Handle() const { return hwnd_; }

  // The job's views, one per tab.
  JobViews Views() { return JobViews{when_, what_, where_}; }
  // Every control with its layout row: the window's own, then the pages'.
  std::vector<layout::Placed> Layout() const;
  const TrayIcon& Tray() const { return tray_; }
  // The DPI the window is laid out at.
  int Dpi() const { return dpi_; }
  // Lays the window out again at `dpi`: the frame takes `suggested` (the
  // rectangle WM_DPICHANGED suggests), or keeps its top left corner when null.
  void ApplyDpi(int dpi, const RECT* suggested);

  // The message loop's key preview: true when the message was taken.
  bool PreviewMessage(MSG& msg);
  // Hands one message to the window's controls (dialog navigation) or
  // dispatches it.
  void Deliver(MSG& msg);
  // Another top-level window of the program whose controls take the dialog
  // keys (Tab, Escape) from the same message loop.
  void SetPeerWindow(HWND peer) { peer_ = peer; }

  // RunView
  void SetCaption(const std::string& caption) override;
  void Repaint() override;
  void ShowTab(int index) override;
  void SetProgressLabel(int label, const std::string& text) override;
  // Nests: the pointer comes back when the outermost operation ends.
  void SetBusyPointer(bool busy) override;
  void LetPendingEventsRun() override;
  void Minimize() override;
  // The Progress tab's bar and lines, the tray tip and the taskbar button.
  void ShowRunProgress(const RunProgressShown& shown) override;
  void EndRunProgress() override;
  void ShowWorkProgress(const std::string& tipLine) override;

  // TrayNotice
  void ShowBalloon(const std::string& title, const std::string& text) override;
  void ShowStandingTrouble(const std::string& text) override;

  // WaitingWindow: a Quit confirmed while a scheduled run waits ends the
  // run first, and the program once the run has returned.
  void SetWaiting(bool waiting) override { waiting_ = waiting; }
  bool EndAsked() const override { return endAsked_; }

  // Posted at the end of Show: the start-up's own check of the schedule,
  // once the window is in the tray.
  static constexpr UINT kStartUpMessage = WM_APP + 0x102;
  // Posted when a volume arrived (a drive plugged in, a network drive
  // connected): a run waiting for its destination is tried then.
  static constexpr UINT kDriveArrivedMessage = WM_APP + 0x103;

 private:
  // The five tabs' pages, in tab order.
  std::array<Page*, 5> Pages() { return {&when_, &what_, &where_, &progress_, &about_}; }
  std::array<const Page*, 5> Pages() const { return {&when_, &what_, &where_, &progress_, &about_}; }
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // Message handlers.
  void OnCreate();
  void OnSize(WPARAM type);
  LRESULT OnQueryEndSession();
  void OnTimer(UINT_PTR id);
  void OnPowerBroadcast(WPARAM event);
  void OnDeviceChange(WPARAM event, LPARAM data);
  // After a handler that may have run a scheduled run: an end asked for
  // during it comes now.
  void EndIfAsked();
  void OnTrayEvent(LPARAM lparam);
  void OnMenuCommand(int id);
  bool OnActivate(WPARAM wparam);  // true: the focus was given back
  bool OnSetCursor();

  void CreateTrayMenu();
  // The program's icon at the size a system metric gives at `dpi`.
  HICON LoadProgramIcon(int width_metric, int height_metric, int dpi) const;
  void LoadIcons();  // the window's icons at dpi_
  void Restore();
  void CloseQuery();  // any way of closing: asks, and on Yes ends the process
  [[noreturn]] void EndProgram();

  // Key preview (form1_keys_win32.cpp).
  bool OnEnterKey();
  void MoveFocus(bool forward);
  std::vector<HWND> TabOrder() const;

  HINSTANCE instance_;
  Prompter& prompter_;
  JobValues& values_;
  HWND hwnd_ = nullptr;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HICON classIcon_ = nullptr, classSmallIcon_ = nullptr;
  HICON trayIcon_ = nullptr;  // at the taskbar's (the system's) DPI
  int dpi_ = scale::kDesignDpi;
  HMENU trayMenu_ = nullptr;
  TrayIcon tray_;
  TaskbarProgress taskbar_;
  bool ending_ = false;
  int busy_ = 0;  // operations showing the busy pointer
  bool closing_ = false;
  HWND savedFocus_ = nullptr;  // the control that had the focus at deactivation
  HANDLE instanceMutex_ = nullptr;
  std::function<void()> tick_;       // Timer1
  std::function<void()> startUp_;    // the schedule's check at start-up
  std::function<void()> resume_;     // the computer woke up
  std::function<void()> driveArrived_;  // a volume arrived
  bool waiting_ = false;   // a scheduled run waits before trying again
  bool endAsked_ = false;  // a Quit was confirmed during that wait
  std::function<void()> backupNow_;  // "&Backup Now" and the tray menu's "Backup now!"
  OneAtATime* oneAtATime_ = nullptr;   // a check going on stops before the program ends
  std::function<void()> openRestore_;  // the Where tab's "&Restore files..." and the tray's
  HWND peer_ = nullptr;

  win32::ControlHost host_;
  FocusPath focus_;
  win32::TabControl sstab1_;
  win32::PowerButton command3_, command2_;
  std::vector<layout::Placed> placed_;  // SSTab1, Command3, Command2
  WhenPage when_;
  WhatPage what_;
  WherePage where_;
  ProgressPage progress_;
  AboutPage about_;
};

}  // namespace pelvar
