#include "app/program_win32.h"

namespace pelvar {

Program::Program(HINSTANCE instance, Platform platform)
    : platform_(platform),
      form_(instance, platform.prompter, values_),
      folder_(platform.fs, platform.known, platform.prompter),
      settings_(platform.profile, platform.fs, platform.prompter, platform.clock, form_.Views(),
                values_, &folder_),
      selection_(platform.fs, platform.prompter, form_.Views().selection, form_),
      runView_(form_), record_(platform.profile, platform.fs, &folder_),
      restore_(instance, RestoreWindowEngine{platform.fs, platform.clock, platform.prompter, form_, oneAtATime_,
                                             values_}) {}

void Program::LoadAndShow() {
  form_.Load(settings_);
  copyRun_.emplace(platform_.fs, platform_.clock, platform_.prompter, runView_, values_.dataDir, &folder_);
  copyRun_->TellScheduledRunsOn(form_, &form_);
  auto keepSummary = [this] { KeepSummary(runView_, *copyRun_, record_); };
  RunHooks hooks = HooksFor(*copyRun_);
  hooks.run = [this, keepSummary](const BackupJob& job) {
    copyRun_->RunScheduled(job);
    keepSummary();
  };
  oneAtATime_.SetBackupRunning(hooks.inProgress);
  hooks.keepForLater = [this](std::function<void()> run) { return oneAtATime_.KeepUntilRestoreEnds(std::move(run)); };
  scheduler_.emplace(form_.Views(), values_, platform_.clock, platform_.prompter, form_, std::move(hooks),
                     record_, form_);
  auto runByHandEnded = [this, keepSummary] {
    keepSummary();
    // A click while a scheduled run goes on started nothing.
    if (!copyRun_->InProgress()) scheduler_->RunByHandEnded(copyRun_->LastTrouble());
  };
  form_.Start(Form1Engine{settings_, selection_, *copyRun_, *scheduler_, runByHandEnded,
                          [&fs = platform_.fs](const std::string& text) { return fs.FoldCase(text); },
                          oneAtATime_, [this] {
                            restore_.Open();
                            form_.SetPeerWindow(restore_.Handle());
                          }});
  form_.Show();
}

int Program::Run() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!form_.PreviewMessage(msg)) form_.Deliver(msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace pelvar
