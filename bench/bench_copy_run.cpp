// bench_copy_run.exe <destDir> <entries...>   (PELVAR_BENCH_KEEP_DAYS: the
// days replaced copies are kept, 30 when not set)
// One copy run with the real Win32 platform and the run log on, as the
// program makes it; prints what the user would see, the run's own time, the
// longest time the window would have had to wait for its events, and the
// process's peak working set.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_clock.h"
#include "engine/run/copy_run.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/win32.h"

#include <psapi.h>

namespace {

using namespace pelvar;

using bench::Now;

// Only what changes seldom goes to the console: printing every label would
// measure the console instead of the run.
class ConsoleRunView : public RunView {
 public:
  // The longest stretch without a chance for the window's events, and where
  // it ended (the caption then); and the longest of each part of the run:
  // the steps before the copies, the copies, the steps after the last copy.
  void Mark() {
    const double now = Now();
    const double gap = last_ > 0 ? now - last_ : 0;
    ++events_;
    if (gap > longest_) {
      longest_ = gap;
      longestAt_ = "from event " + std::to_string(events_ - 1) + " under \"" + lastCaption_ + "\" to event " +
                   std::to_string(events_) + " under \"" + caption_ + "\"";
    }
    // A stretch belongs to the later of the parts it touches: the one that
    // holds the last copy belongs to the steps after it.
    const int part = std::max(lastPart_, Part());
    if (gap > longestIn_[part]) longestIn_[part] = gap;
    last_ = now;
    lastCaption_ = caption_;
    lastPart_ = Part();
    // Where the memory was highest, as far as these moments show it.
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    if (std::getenv("PELVAR_BENCH_TRACE") && events_ < 40)
      std::fprintf(stderr, "event %d %.1f ms ws %llu peak %llu\n", events_, gap * 1000,
                   (unsigned long long)counters.WorkingSetSize, (unsigned long long)counters.PeakWorkingSetSize);
    if (counters.WorkingSetSize > most_) {
      most_ = counters.WorkingSetSize;
      mostAt_ = "event " + std::to_string(events_) + " under \"" + caption_ + "\"";
    }
  }
  // 0 before the first copy, 1 while copying, 2 once the last file's copy has begun.
  int Part() const {
    if (last14_.rfind("File ", 0) != 0) return copying_ ? 2 : 0;
    const size_t of = last14_.find(" of ");
    return of != std::string::npos && last14_.substr(5, of - 5) == last14_.substr(of + 4) ? 2 : 1;
  }
  double LongestIn(int part) const { return longestIn_[part]; }
  unsigned long long MostSeen() const { return most_; }
  const std::string& MostSeenAt() const { return mostAt_; }
  double Longest() const { return longest_; }
  const std::string& LongestAt() const { return longestAt_; }

  void SetCaption(const std::string& caption) override {
    std::printf("caption: %s\n", caption.c_str());
    caption_ = caption;
  }
  void Repaint() override {}
  void ShowTab(int) override {}
  void SetProgressLabel(int label, const std::string& text) override {
    if (label != 14) return;
    copying_ = copying_ || text.rfind("File ", 0) == 0;
    last14_ = text;
  }
  void SetBusyPointer(bool) override {}
  // A console process has no window whose events could wait.
  // As the window does once per file, though a console process has little to run.
  void LetPendingEventsRun() override {
    Mark();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  void Minimize() override {}
  const std::string& Label14() const { return last14_; }

 private:
  std::string last14_;
  std::string caption_, lastCaption_;
  int events_ = 0;
  double last_ = 0, longest_ = 0;
  double longestIn_[3] = {0, 0, 0};
  int lastPart_ = 0;
  bool copying_ = false;
  std::string longestAt_;
  unsigned long long most_ = 0;
  std::string mostAt_;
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
  // The days replaced copies are kept (the job's default when not given).
  if (const char* days = std::getenv("PELVAR_BENCH_KEEP_DAYS")) job.keepVersionDays = std::atoi(days);

  CopyRun run(fs, clock, prompter, view, windowsDir);
  PROCESS_MEMORY_COUNTERS before{};
  K32GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
  const double start = Now();
  view.Mark();
  run.Run(job);
  view.Mark();
  const double seconds = Now() - start;
  PROCESS_MEMORY_COUNTERS after{};
  K32GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);
  std::printf("summary: %s\n", view.Label14().c_str());
  std::printf("run seconds: %.3f\n", seconds);
  std::printf("longest wait for events: %.1f ms (%s)\n", view.Longest() * 1000,
              view.LongestAt().c_str());
  std::printf("longest wait before the first copy: %.1f ms, between two copies: %.1f ms, after the last: %.1f ms\n",
              view.LongestIn(0) * 1000, view.LongestIn(1) * 1000, view.LongestIn(2) * 1000);
  std::printf("working set before the run: %llu bytes, peak: %llu bytes\n",
              static_cast<unsigned long long>(before.WorkingSetSize),
              static_cast<unsigned long long>(after.PeakWorkingSetSize));
  std::printf("most working set seen at an event: %llu bytes (%s)\n", view.MostSeen(), view.MostSeenAt().c_str());
  return prompter.shown == 0 ? 0 : 1;
}
