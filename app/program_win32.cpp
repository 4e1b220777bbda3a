/*
 * Ties the window, the settings, the copy runs and the scheduler together, and runs the message
 * loop that drives them. After a scheduled run whose destination was not away, a background check
 * reads a share of the backup; a timer on the window's thread collects its outcome and passes any
 * notice to the scheduler. LoadAndShow must come before Run, since the copy run and the scheduler
 * do not exist until then.
 */
#include "app/program_win32.h"

#include "engine/check/check_texts.h"
#include "platform/win32/background_priority_win32.h"

namespace pelvar {

// Members are built in the order the header declares them, not the order written here. values_
// must stay ahead of form_, folder_ ahead of settings_, and oneAtATime_ ahead of restore_, as each
// is handed to the later one.
Program::Program(HINSTANCE instance, Platform platform)
    : platform_(platform),
      form_(instance, platform.prompter, values_),
      folder_(platform.fs, platform.known, platform.prompter),
      settings_(platform.profile, platform.fs, platform.prompter, platform.clock, form_.Views(),
                values_, &folder_),
      selection_(platform.fs, platform.prompter, form_.Views().selection, form_),
      runView_(form_), record_(platform.profile, platform.fs, &folder_),
      restore_(instance, RestoreWindowEngine{platform.fs, platform.clock, platform.prompter, form_, oneAtATime_,
                                             values_, [this](const std::string& found) {
                                               // The restore window is built before the scheduler,
                                               // which stays empty until LoadAndShow, hence the
                                               // test.
                                               if (scheduler_) scheduler_->CheckFound(found);
                                             }}) {}

void Program::LoadAndShow() {
  form_.Load(settings_);
  copyRun_.emplace(platform_.fs, platform_.clock, platform_.prompter, runView_, values_.dataDir, &folder_);
  copyRun_->TellScheduledRunsOn(form_, &form_);
  auto keepSummary = [this] { KeepSummary(runView_, *copyRun_, record_); };
  RunHooks hooks = HooksFor(*copyRun_);
  hooks.run = [this, keepSummary](const BackupJob& job) {
    // A share still being read from the previous run is stopped before this run starts copying.
    oneAtATime_.StopCheck();
    copyRun_->RunScheduled(job);
    keepSummary();
    if (!copyRun_->LastTrouble().DestinationAway()) StartShare(job.destinationDir);
  };
  // Has to come before hooks is moved into the scheduler below.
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

namespace {
// The one program of the process, for the timer's callback.
Program* sharing = nullptr;
// How often the window's thread looks whether the share has ended.
constexpr UINT kShareLookMs = 250;
}  // namespace

void Program::StartShare(const std::string& destinationDir) {
  if (destinationDir.empty()) return;
  std::string dir = destinationDir;
  if (dir.back() != '\\') dir += '\\';
  // Made at the first share and kept, so later runs start the same object again.
  if (!share_)
    share_.emplace(checkFs_, platform_.clock, [](const std::function<void()>& work) {
      // The share gives way to whatever the user does with the disk.
      BackgroundPriority background;
      work();
    });
  // When no check starts, neither the timer nor oneAtATime_ is touched, so there is nothing to
  // undo.
  if (!share_->Start(dir, CheckScope::kShare, values_.dataDir)) return;
  oneAtATime_.CheckBegins([this] {
    // A stopped share is collected by the same path as one that ended by itself, so the timer and
    // oneAtATime_ are cleared in one place.
    share_->Stop();
    FinishShare();
  });
  sharing = this;
  // With no window given, Windows picks the timer's id and returns it; FinishShare needs that id
  // to end the timer. The callback carries no pointer of ours, so it finds the program through
  // sharing.
  shareTimer_ = SetTimer(nullptr, 0, kShareLookMs, &Program::OnShareTimer);
}

void CALLBACK Program::OnShareTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (sharing && sharing->share_) sharing->FinishShare();
}

void Program::FinishShare() {
  std::optional<CheckOutcome> outcome = share_->TakeEnded();
  if (!outcome) return;  // still reading
  // The timer ends before the outcome is reported, so no further tick is set off while CheckFound
  // runs.
  if (shareTimer_) KillTimer(nullptr, shareTimer_);
  shareTimer_ = 0;
  oneAtATime_.CheckEnds();
  // Without a readable index there is no finding to report, and the share ends silently.
  if (outcome->indexRead) scheduler_->CheckFound(DamageNotice(share_->BackupDir(), outcome->found));
}

int Program::Run() {
  MSG msg;
  // The null window lets in messages for the whole thread, including the share's timer, which
  // belongs to no window. GetMessageA returns 0 for WM_QUIT and -1 for an error, and either ends
  // the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!form_.PreviewMessage(msg)) form_.Deliver(msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace pelvar
