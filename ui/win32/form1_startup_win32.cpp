// Form1's start-up steps, first activation and the one way out: the close query.
#include "engine/base/one_at_a_time.h"
#include "engine/run/copy_run.h"
#include "engine/job/live_job.h"
#include "engine/schedule/scheduler.h"
#include "engine/job/selection_list.h"
#include "engine/job/settings_store.h"
#include "ui/close_query.h"
#include "ui/control_names.h"
#include "ui/save_validation.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/controls/dpi_win32.h"
#include "ui/win32/form1_win32.h"

namespace pelvar {
namespace {

constexpr const char* kAnotherCopy = "There is another copy of the application being executed!";

}  // namespace

bool Form1::Initialize() {
  instanceMutex_ = CreateMutexA(nullptr, FALSE, ids::kMutexName);
  if (instanceMutex_ && GetLastError() == ERROR_ALREADY_EXISTS) {
    prompter_.Show(kAnotherCopy, Icon::kCritical, Buttons::kOk);
    ending_ = true;
    return false;
  }
  return true;
}

void Form1::Load(SettingsStore& settings) {
  // Their change reactions show C:\ in File1 and put C:\ into Text1 and
  // DestinationDir; the settings then put the stored destination there.
  what_.Load();
  where_.Load();
  settings.LoadSettings();
}

void Form1::Start(const Form1Engine& engine) {
  what_.Start(engine.selection);
  where_.Start(what_, engine.fold);
  // The selection may have changed on another tab since the Where tab was shown.
  sstab1_.onChange = [this] {
    if (sstab1_.CurrentTab() == kTabWhere) where_.ShowOwnFolderNote();
  };
  command3_.onClick = focus_.Settled([this, &settings = engine.settings, &scheduler = engine.scheduler] {
    SaveAndMinimize(Views(), *this, prompter_, [&settings, &scheduler] {
      if (!settings.SaveSettings()) return false;
      scheduler.Saved();
      return true;
    });
  });
  backupNow_ = focus_.Settled([this, &copyRun = engine.copyRun, runEnded = engine.runEnded,
                               &oneAtATime = engine.oneAtATime] {
    const std::string refusal = oneAtATime.RefusalOfBackupByHand();
    if (!refusal.empty()) {
      prompter_.Show(refusal, Icon::kExclamation, Buttons::kOk);
      return;
    }
    // A check of the backup gives way at once.
    oneAtATime.StopCheck();
    copyRun.ConfirmAndRun(LiveJob(Views(), values_));
    if (runEnded) runEnded();
    EndIfAsked();
  });
  when_.BackupNowButton().onClick = backupNow_;
  openRestore_ = engine.openRestore;
  oneAtATime_ = &engine.oneAtATime;
  where_.RestoreFilesButton().onClick = focus_.Settled([this] {
    if (openRestore_) openRestore_();
  });
  tick_ = [&scheduler = engine.scheduler] { scheduler.Tick(); };
  startUp_ = [&scheduler = engine.scheduler] { scheduler.StartUp(); };
  resume_ = [&scheduler = engine.scheduler] { scheduler.Resume(); };
  driveArrived_ = [&scheduler = engine.scheduler] { scheduler.DriveArrived(); };
  SetTimer(hwnd_, ids::kTimer1, 59000, nullptr);
  // The tray shows the icon at the small-icon size of the taskbar's DPI.
  trayIcon_ = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON, win32::SystemDpi());
  tray_.Add(hwnd_, trayIcon_);
}

void Form1::Show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  // First activation: the box's focus reaction selects the stored mode.
  SetForegroundWindow(hwnd_);
  when_.FocusTimeBox(values_.intervalIsDefault ? TimeBox::kInterval : TimeBox::kStartTime);
  LetPendingEventsRun();
  if (!values_.firstRun) ShowWindow(hwnd_, SW_MINIMIZE);
  PostMessageW(hwnd_, kStartUpMessage, 0, 0);
}

// Windows shutting down or logging off: No refuses it.
LRESULT Form1::OnQueryEndSession() {
  CloseQuery();
  return FALSE;
}

void Form1::CloseQuery() {
  if (closing_) return;  // a question is already open
  closing_ = true;
  const CloseDecision decision = QueryClose(ending_, prompter_);
  closing_ = false;
  if (decision != CloseDecision::kAllow) return;
  // The waiting run ends as a No would, and the program after it.
  if (waiting_) {
    endAsked_ = true;
    return;
  }
  EndProgram();
}

// Also reached from inside a run (through LetPendingEventsRun): the process
// ends right there, without the run's summary.
void Form1::EndProgram() {
  KillTimer(hwnd_, ids::kTimer1);
  // Quit or log-off: a check going on writes back what it found first.
  if (oneAtATime_) oneAtATime_->StopCheck();
  tray_.Delete();
  DestroyWindow(hwnd_);
  ExitProcess(0);
}

}  // namespace pelvar
