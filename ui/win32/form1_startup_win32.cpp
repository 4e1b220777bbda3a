// Form1's load step, first activation and the one way out: the close query.
#include "engine/copy_run.h"
#include "engine/scheduler.h"
#include "engine/selection_list.h"
#include "engine/settings_store.h"
#include "ui/close_query.h"
#include "ui/control_names.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/form1_win32.h"

namespace pelvar {
namespace {

constexpr const char* kAnotherCopy = "There is another copy of the application being executed!";

}  // namespace

bool Form1::Initialize() {
  instanceMutex_ = CreateMutexA(nullptr, FALSE, ids::kMutexName);
  if (instanceMutex_ && GetLastError() == ERROR_ALREADY_EXISTS) {
    services_.prompter.Show(kAnotherCopy, Icon::kCritical, Buttons::kOk);
    ending_ = true;
    return false;
  }
  return true;
}

void Form1::Load() {
  // Their change reactions show C:\ in File1 and put C:\ into Text1 and
  // DestinationDir; the settings then put the stored destination there.
  for (win32::DirList* dir : {&dir1_, &dir2_}) {
    try {
      dir->SetPath("C:\\");
    } catch (const NumberedError&) {
      // No drive C: the list stays where it started.
    }
  }
  settings_->LoadSettings();
  copyRun_ = std::make_unique<CopyRun>(services_.fs, services_.clock, services_.prompter, *this,
                                       values_.windowsDir);
  SetTimer(hwnd_, ids::kTimer1, 59000, nullptr);
  tray_.Add(hwnd_, icon_);
}

void Form1::Show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  // First activation: the box's focus reaction selects the stored mode.
  SetForegroundWindow(hwnd_);
  FocusTimeBox(values_.intervalIsDefault ? TimeBox::kInterval : TimeBox::kStartTime);
  LetPendingEventsRun();
  if (!values_.firstRun) ShowWindow(hwnd_, SW_MINIMIZE);
}

bool Form1::OnClose() {
  CloseQuery();
  return false;  // only reached when the close was refused
}

// Windows shutting down or logging off: No refuses it.
LRESULT Form1::OnQueryEndSession() {
  CloseQuery();
  return FALSE;
}

void Form1::CloseQuery() {
  if (closing_) return;  // a question is already open
  closing_ = true;
  const CloseDecision decision = QueryClose(ending_, services_.prompter);
  closing_ = false;
  if (decision == CloseDecision::kAllow) EndProgram();
}

// Also reached from inside a run (through LetPendingEventsRun): the process
// ends right there, without the run's summary.
void Form1::EndProgram() {
  KillTimer(hwnd_, ids::kTimer1);
  tray_.Delete();
  DestroyWindow(hwnd_);
  ExitProcess(0);
}

}  // namespace pelvar
