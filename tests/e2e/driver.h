#pragma once
// Drives the real PelvarBackup.exe from outside, as a user would: starts it,
// finds its window and controls, reads their state, clicks, types, sends tray
// events and answers its message boxes. Everything waits with a timeout and
// reports what it was waiting for; nothing here knows gtest.

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace pelvar::e2e {

// A Unix path as Wine sees it (Z:\...), with backslashes; a Windows path unchanged.
std::string WindowsPath(const std::string& path);

// Windows path of PelvarBackup.exe, set once by main().
void SetAppPath(const std::string& path);
const std::string& AppPath();
// The same program on a clock moved by the minutes in C:\e2e\clock.txt.
void SetShiftedClockAppPath(const std::string& path);
const std::string& ShiftedClockAppPath();

// Polls `done` every 50 ms until it is true or `timeout_ms` passed.
bool WaitUntil(const std::function<bool()>& done, int timeout_ms);
void Pause(int ms);

// One message box (#32770) of the program.
struct MessageBoxInfo {
  HWND hwnd = nullptr;
  std::string caption;
  std::string text;
  bool has_yes = false;
  bool has_no = false;
  bool has_ok = false;
};

class App {
 public:
  App() = default;
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();  // ends the program if it still runs

  // Starts a new process of the program (or of the executable at `path`).
  // False (and `error`) on failure.
  bool Start(std::string* error);
  bool Start(const std::string& path, std::string* error);
  // The same with a command line after the program's name.
  bool Start(const std::string& path, const std::string& arguments, std::string* error);
  // Takes a program that already runs (found by its window class); it is not
  // ended when this object goes.
  bool Attach(int timeout_ms);
  DWORD pid() const { return pid_; }
  bool Running() const;
  // Waits for the process to end.
  bool WaitExit(int timeout_ms);
  DWORD ExitCode() const;
  // Ends the program: open boxes answered (No/OK), then the tray menu's
  // Quit answered Yes; TerminateProcess when that does not end it.
  void End();
  void Kill();

  // The main window (class and, at start, caption of the contract), found
  // by class among this process's top-level windows.
  HWND WaitMainWindow(int timeout_ms);
  HWND main() const { return main_; }
  bool MainVisible() const;
  // Minimized and hidden: in the tray. (A window not shown yet is neither.)
  bool InTray() const;
  std::string Caption() const;

  // The control with this id anywhere below the main window.
  HWND Control(int id) const;
  std::string Text(int id) const;
  bool Checked(int id) const;
  bool ControlVisible(int id) const;
  int CurrentTab() const;
  std::vector<std::string> ListItems(int id) const;  // list box items
  std::vector<int> ListSelection(int id) const;      // selected indexes
  int ListFind(int id, const std::string& name) const;  // item that names `name`, or -1
  HWND FocusedWindow() const;                         // the program's focus
  bool Focused(int id) const { return FocusedWindow() == Control(id) && Control(id); }

  // Actions. Posted, so a reaction that opens a message box does not block us.
  void Click(int id) const;                     // BM_CLICK on a button, check box, option
  void ClickAt(int id, int x, int y, WPARAM keys = 0) const;  // mouse down/up, client coords
  void DoubleClickAt(int id, int x, int y) const;
  void ClickInto(int id) const;                 // a click at the left edge: focus an edit box
  void Type(int id, const std::string& chars) const;  // WM_CHAR per character
  void Key(int id, int vk) const;               // WM_KEYDOWN/WM_KEYUP
  void ClickListItem(int id, int index, WPARAM keys = 0) const;
  void DoubleClickListItem(int id, int index) const;
  // Makes tab `tab` current the way a user does; true when it became current.
  bool SelectTab(int tab, int timeout_ms = 3000) const;
  // Opens directory `name` (a child shown in the directory list) by double click;
  // true when the item was there.
  bool OpenDirItem(int dir_list_id, const std::string& name) const;
  void Tray(int code) const;                    // tray callback, event code in lParam
  void Command(int id) const;                   // WM_COMMAND to the main window

  // Message boxes of this process.
  std::vector<MessageBoxInfo> Boxes() const;
  bool WaitBox(MessageBoxInfo* box, int timeout_ms) const;
  bool NoBoxFor(int ms, MessageBoxInfo* unexpected) const;
  static void Answer(const MessageBoxInfo& box, int id);
  // Waits for a box, answers it and reports its text; false on timeout.
  bool AnswerBox(int id, MessageBoxInfo* box, int timeout_ms = 8000) const;

  // The popup menu window (#32768) of this process, or null.
  HWND PopupMenu() const;

 private:
  PROCESS_INFORMATION pi_{};
  DWORD pid_ = 0;
  HWND main_ = nullptr;
  bool owned_ = true;
};

// Top-level windows of process `pid` with class `cls` (visible only if asked).
std::vector<HWND> WindowsOf(DWORD pid, const char* cls, bool visible_only);
std::string WindowText(HWND hwnd);
// The control with this id anywhere below the top-level window `top`.
HWND FindControl(HWND top, int id);
// The items of a list box of any window (sent wide).
std::vector<std::string> ListBoxItems(HWND list);
// A posted click at client coordinates of `window`.
void ClickAt(HWND window, int x, int y);
std::string ClassOf(HWND hwnd);

}  // namespace pelvar::e2e
