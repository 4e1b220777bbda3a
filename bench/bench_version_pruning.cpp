// bench_version_pruning.exe <destDir> <days>
// The end-of-run pruning of a destination's versions folder, with the real
// Win32 platform: how long it takes, how many run folders it deleted, and
// the longest time the window would have had to wait for its events (the
// run's pulse, at most every 25 ms, is where it would answer).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_clock.h"
#include "engine/run/event_pulse.h"
#include "engine/run/version_pruning.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/win32.h"

namespace {

using namespace pelvar;

using bench::Now;

// Only the window's chances matter here: the longest stretch between two.
class WaitingView : public RunView {
 public:
  void Mark() {
    const double now = Now();
    if (last_ > 0 && now - last_ > longest_) longest_ = now - last_;
    last_ = now;
    ++chances_;
  }
  void SetCaption(const std::string&) override {}
  void Repaint() override {}
  void ShowTab(int) override {}
  void SetProgressLabel(int, const std::string&) override {}
  void SetBusyPointer(bool) override {}
  void LetPendingEventsRun() override {
    Mark();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  void Minimize() override {}
  double Longest() const { return longest_; }
  long Chances() const { return chances_; }

 private:
  double last_ = 0, longest_ = 0;
  long chances_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_version_pruning <destDir> <days>\n");
    return 2;
  }
  FileSystemWin32 fs;
  ClockWin32 clock;
  WaitingView view;
  EventPulse pulse(clock, view);
  std::string dest = argv[1];
  if (dest.back() != '\\') dest += '\\';
  PruneRule rule;
  rule.keepDays = std::atoi(argv[2]);

  const double start = Now();
  view.Mark();
  const size_t deleted = PruneVersions(fs, dest, clock.Now(), rule, pulse.Callback());
  view.Mark();
  std::printf("run folders deleted: %zu\n", deleted);
  std::printf("pruning seconds: %.3f\n", Now() - start);
  std::printf("longest wait for events: %.1f ms over %ld chances\n", view.Longest() * 1000, view.Chances());
  return 0;
}
