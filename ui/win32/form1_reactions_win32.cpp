// Form1's What and Where tabs and its buttons, bound to the engine.
#include "engine/copy_run.h"
#include "engine/live_job.h"
#include "engine/scheduler.h"
#include "engine/selection_list.h"
#include "engine/settings_store.h"
#include "platform/win32/utf16_win32.h"
#include "ui/drive_change.h"
#include "ui/messages.h"
#include "ui/win32/form1_drive_view_win32.h"
#include "ui/win32/form1_win32.h"

#include <shellapi.h>

namespace pelvar {
namespace {

constexpr const char* kLogFileName = "Log Vuvuver.txt";

}  // namespace

// The engine objects are made before the callbacks that use them without a null check, such as
// selection_ and the drive failure reactions.
void Form1::WireReactions() {
  selection_ = std::make_unique<SelectionList>(services_.fs, services_.prompter, *this);
  settings_ = std::make_unique<SettingsStore>(services_.profile, services_.fs, services_.prompter,
                                              services_.clock, *this, values_);
  // copyRun_ is looked up at each call, not when the hooks are made, so it may be set later. While
  // it is null, a job is not run and the answer to "in progress" is false.
  RunHooks hooks{[this](const BackupJob& job) {
                   if (copyRun_) copyRun_->Run(job);
                 },
                 [this] { return copyRun_ && copyRun_->InProgress(); }};
  scheduler_ = std::make_unique<Scheduler>(*this, values_, services_.clock, services_.prompter,
                                           *this, hooks);
  // The views must exist before the failure reactions, which are built on them.
  drive1View_ = std::make_unique<DriveView>(drive1_);
  drive2View_ = std::make_unique<DriveView>(drive2_);
  drive1Failure_ = std::make_unique<DriveChangeFailure>(*drive1View_, services_.prompter);
  drive2Failure_ = std::make_unique<DriveChangeFailure>(*drive2View_, services_.prompter);

  drive1_.onChange = [this] { OnDrive1Change(); };
  dir1_.onChange = [this] {
    // A folder the file list cannot show is reported here, so the error does not leave the
    // control's callback.
    try {
      file1_.SetPath(dir1_.Path());
    } catch (const NumberedError& e) {
      services_.prompter.Show(msg::NumberAndDescription(e), Icon::kCritical, Buttons::kOk);
    }
  };
  file1_.onDoubleClick = [this] { selection_->AddFiles(); };
  command5_.onClick = [this] { selection_->AddFiles(); };
  // The subfolder tick is read at the click, not when this is wired.
  command4_.onClick = [this] { selection_->AddDirectory(checkBox3_.Checked()); };
  command1_.onClick = [this] { OnExclude(); };
  list1_.onFocus = [this] { listHasFocus_ = true; };
  list1_.onFocusLost = [this] { listHasFocus_ = false; };

  drive2_.onChange = [this] { OnDrive2Change(); };
  dir2_.onChange = [this] { OnDir2Change(); };
  text1_.onFocus = [this] { FieldFocus(); };

  command3_.onClick = [this] { OnSaveAndMinimize(); };
  command6_.onClick = [this] { OnBackupNow(); };
  command7_.onClick = [this] { OnViewLogFile(); };
  // Goes through WM_CLOSE, so Quit meets the same handling as closing the window by its title bar.
  command2_.onClick = [this] { SendMessageA(hwnd_, WM_CLOSE, 0, 0); };

  WireScheduleReactions();
}

void Form1::OnDrive1Change() {
  try {
    dir1_.SetPath(drive1_.Drive());
  } catch (const NumberedError& e) {
    // The drive list already shows the new drive when the path fails; the reaction can set it
    // again through its view.
    drive1Failure_->OnFailed(e);
  }
}

void Form1::OnDrive2Change() {
  try {
    dir2_.SetPath(drive2_.Drive());
  } catch (const NumberedError& e) {
    drive2Failure_->OnFailed(e);
  }
}

// The destination follows the Where tab's directory list; it cannot be typed.
void Form1::OnDir2Change() {
  text1_.SetText(dir2_.Path());
  // Read back from the box, so the value kept is the text shown.
  values_.destinationDir = text1_.Text();
}

void Form1::OnExclude() { selection_->ExcludeSelected(); }

void Form1::OnSaveAndMinimize() {
  // The save is passed as a callable, so SaveAndMinimize decides when it runs and receives its
  // result.
  SaveAndMinimize(*this, *this, services_.prompter, [this] { return settings_->SaveSettings(); });
}

void Form1::OnBackupNow() {
  // The job is built from the controls at the click, so changes not yet saved count too.
  if (copyRun_) copyRun_->ConfirmAndRun(LiveBackupJob());
}

// No check that the log exists: the shell's own message is all the user sees.
void Form1::OnViewLogFile() {
  // No separator is put in between, so windowsDir must end with one: "C:\Windows\" gives
  // "C:\Windows\Log Vuvuver.txt".
  const std::string path = values_.windowsDir + kLogFileName;
  ShellExecuteW(hwnd_, L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOW);
}

BackupJob Form1::LiveBackupJob() { return LiveJob(*this, values_); }

}  // namespace pelvar
