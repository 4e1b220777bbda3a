// bench_copy_run.exe <destDir> <entries...>
// One copy run with the real Win32 platform and the run log on, as the
// program makes it; prints what the user would see and the run's own time.
#include <cstdio>
#include <string>

#include "engine/run/copy_run.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/win32.h"

namespace {

using namespace pelvar;

// Only what changes seldom goes to the console: printing every label would
// measure the console instead of the run.
class ConsoleRunView : public RunView {
 public:
  void SetCaption(const std::string& caption) override { std::printf("caption: %s\n", caption.c_str()); }
  void Repaint() override {}
  void ShowTab(int) override {}
  void SetProgressLabel(int label, const std::string& text) override {
    if (label == 14) last14_ = text;
  }
  void SetBusyPointer(bool) override {}
  // A console process has no window whose events could wait.
  // As the window does once per file, though a console process has little to run.
  void LetPendingEventsRun() override {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  void Minimize() override {}
  const std::string& Label14() const { return last14_; }

 private:
  std::string last14_;
};

// Prints every message; declines every question, so a failing run stops.
class ConsolePrompter : public Prompter {
 public:
  Answer Show(const std::string& text, Icon, Buttons buttons, const std::string& title) override {
    std::printf("[%s] %s\n", title.c_str(), text.c_str());
    ++shown;
    return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kOk;
  }
  int shown = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_copy_run <destDir> <entries...>\n");
    return 2;
  }
  FileSystemWin32 fs;
  ClockWin32 clock;
  ProfileWin32 profile;
  ConsolePrompter prompter;
  ConsoleRunView view;

  std::string windowsDir = profile.WindowsDirectory();
  if (windowsDir.empty() || windowsDir.back() != '\\') windowsDir += '\\';

  BackupJob job;
  job.destinationDir = argv[1];
  for (int i = 2; i < argc; ++i) job.entries.push_back(argv[i]);
  job.saveLog = true;

  CopyRun run(fs, clock, prompter, view, windowsDir);
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  run.Run(job);
  QueryPerformanceCounter(&end);
  double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
  std::printf("summary: %s\n", view.Label14().c_str());
  std::printf("run seconds: %.3f\n", seconds);
  return prompter.shown == 0 ? 0 : 1;
}
