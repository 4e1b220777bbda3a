// bench_window_run.exe <workDir> <entries...>   (PELVAR_BENCH_REPS: runs of each, 3)
// The same copy run twice over, in one process and in turn: through the real
// window (Form1 made by the program's composition root and shown, its labels,
// bar and tray tip set as a run sets them, its events let through once per
// file) and through the engine alone (a view that only lets the thread's
// messages through). Each run copies into an emptied folder of its own under
// <workDir>, with the run log on; each goes first in every other pair.
// Prints the best time of each, their ratio and the median of the pairs'
// ratios. Needs a display (Xvfb).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_win32.h"
#include "bench/bench_clock.h"
#include "engine/run/copy_run.h"
#include "engine/schedule/last_summary_view.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/known_folders_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/win32.h"

namespace {

using namespace pelvar;

// The engine alone: nothing shown, the thread's messages let through as the
// window would.
class EngineOnlyView : public RunView {
 public:
  void SetCaption(const std::string&) override {}
  void Repaint() override {}
  void ShowTab(int) override {}
  void SetProgressLabel(int label, const std::string& text) override {
    if (label == 14) last14 = text;
  }
  void SetBusyPointer(bool) override {}
  void LetPendingEventsRun() override {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  void Minimize() override {}
  std::string last14;
};

// Says every message; answers Yes to nothing, so a failing run stops.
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
    std::fprintf(stderr, "usage: bench_window_run <workDir> <entries...>\n");
    return 2;
  }
  const std::string work = argv[1];
  FileSystemWin32 fs;
  ClockWin32 clock;
  ProfileWin32 profile;
  KnownFoldersWin32 known;
  ConsolePrompter prompter;

  Program program(GetModuleHandleA(nullptr), Platform{fs, profile, clock, prompter, known});
  if (!program.Initialize() || !program.CreateWindowAndControls()) {
    std::fprintf(stderr, "bench_window_run: no window\n");
    return 1;
  }
  program.LoadAndShow();
  // The window as the program's runs see it: the summary kept on the way.
  LastSummaryView form(program.Window());
  EngineOnlyView engineOnly;
  const std::string dataDir = program.Values().dataDir;

  BackupJob job;
  for (int i = 2; i < argc; ++i) job.entries.push_back(argv[i]);
  job.saveLog = true;

  int reps = 3;
  if (const char* r = std::getenv("PELVAR_BENCH_REPS")) reps = std::max(1, std::atoi(r));
  double bestWindow = 1e9, bestEngine = 1e9;
  std::vector<double> ratios;
  std::string windowSummary, engineSummary;
  for (int rep = 0; rep < reps; ++rep) {
    double pair[2] = {0, 0};
    for (int turn = 0; turn < 2; ++turn) {
      // Each goes first in turn, so that neither always finds the caches warmer.
      const bool window = (turn == 0) == (rep % 2 == 0);
      const std::string dest = work + (window ? "\\window" : "\\engine");
      std::error_code ignored;
      std::filesystem::remove_all(dest, ignored);
      std::filesystem::create_directories(dest, ignored);
      job.destinationDir = dest;
      RunView& view = window ? static_cast<RunView&>(form) : engineOnly;
      CopyRun run(fs, clock, prompter, view, dataDir);
      const double start = bench::Now();
      run.Run(job);
      const double seconds = bench::Now() - start;
      std::printf("%s run %d: %.3f s\n", window ? "window" : "engine", rep + 1, seconds);
      pair[window ? 0 : 1] = seconds;
      if (window) {
        bestWindow = std::min(bestWindow, seconds);
        windowSummary = form.Label14();
      } else {
        bestEngine = std::min(bestEngine, seconds);
        engineSummary = engineOnly.last14;
      }
    }
    ratios.push_back(pair[0] / pair[1]);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("window summary: %s\n", windowSummary.c_str());
  std::printf("engine summary: %s\n", engineSummary.c_str());
  std::printf("best through the window: %.3f s, the engine alone: %.3f s, ratio %.3f\n", bestWindow, bestEngine,
              bestWindow / bestEngine);
  std::printf("median of the %d pairs' ratios: %.3f\n", reps, ratios[ratios.size() / 2]);
  return prompter.shown == 0 ? 0 : 1;
}
