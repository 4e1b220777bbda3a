// bench_restore.exe restore <backupDir>   every line of the index put back where it came from
// bench_restore.exe catalog <backupDir>   the index read and surveyed, as the window lists it
// With the real Win32 platform and the restore log on (in the Windows
// directory), as the program makes it; prints the time, the longest wait the
// window would have had for its events, and the memory.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/restore/as_of_choice.h"
#include "engine/restore/restore_run.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/win32.h"

#include <psapi.h>

namespace {

using namespace pelvar;

using bench::Now;

std::size_t WorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

// The longest stretch between two chances for the window's events.
struct Waits {
  double last = 0, longest = 0;
  std::string at = "the start", longestAt;  // where the stretch ended
  void Mark() {
    const double now = Now();
    if (last > 0 && now - last > longest) {
      longest = now - last;
      longestAt = at;
    }
    last = now;
  }
};

class ConsoleProgress : public RestoreProgress {
 public:
  explicit ConsoleProgress(Waits& waits) : waits_(waits) {}
  void Restoring(std::size_t done, std::size_t, const std::string&) override {
    waits_.at = "before file " + std::to_string(done);
    waits_.Mark();
    waits_.at = "in file " + std::to_string(done);
  }
  bool Cancelled() override { return false; }
  bool GoOnAfterDiskFull(const std::string& message) override {
    std::printf("asked: %s\n", message.c_str());
    return false;
  }
  void Pulse() override { waits_.Mark(); }

 private:
  Waits& waits_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_restore restore|catalog <backupDir>\n");
    return 2;
  }
  const std::string mode = argv[1];
  FileSystemWin32 fs;
  ClockWin32 clock;
  ProfileWin32 profile;
  Waits waits;
  const std::function<void()> pulse = [&] { waits.Mark(); };

  const std::size_t before = WorkingSet();
  const double start = Now();
  waits.Mark();
  RestoreCatalog catalog = RestoreCatalog::Read(fs, argv[2], pulse);
  const double read = Now();
  if (mode == "catalog") {
    catalog.Survey(fs, pulse);
    waits.Mark();
    const double surveyed = Now();
    const std::size_t lines = catalog.size();
    std::size_t same = 0;
    for (std::size_t i = 0; i < lines; ++i) same += catalog.State(i) == LineState::kSame;
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    std::printf("lines: %zu, the same at the source: %zu\n", lines, same);
    std::printf("read seconds: %.3f, survey seconds: %.3f, both: %.3f\n", read - start, surveyed - read,
                surveyed - start);
    std::printf("bytes per line held: %.0f, working set per line after the survey: %.0f, at its peak: %.0f\n",
                static_cast<double>(catalog.BytesHeld()) / lines,
                (static_cast<double>(WorkingSet()) - before) / lines,
                (static_cast<double>(counters.PeakWorkingSetSize) - before) / lines);
    std::printf("longest wait for events: %.1f ms\n", waits.longest * 1000);
    // The kept versions as the window reads them, and "As it was on:" chosen
    // again for the moment before the oldest run folder and for now.
    KeptVersions versions;
    versions.Read(fs, catalog, pulse);
    versions.LookAtSources(fs, catalog, pulse);
    const double versionsRead = Now();
    AsOfChoice asOf(catalog, versions);
    std::size_t kept = 0, versioned = 0;
    for (std::size_t i = 0; i < lines; ++i) {
      kept += versions.Count(i);
      versioned += versions.Count(i) > 0;
    }
    double longestChoice = 0;
    for (const std::uint64_t moment : {std::uint64_t{160101010000}, kAsOfNow, std::uint64_t{160101010000}}) {
      const double at = Now();
      asOf.Choose(moment);
      longestChoice = std::max(longestChoice, Now() - at);
    }
    std::printf("versions: %zu on %zu lines, read seconds: %.3f; bytes per line held with them: %.0f "
                "(the versions %.0f, the states chosen %.0f); longest choice again: %.1f ms\n",
                kept, versioned, versionsRead - surveyed,
                static_cast<double>(catalog.BytesHeld() + versions.BytesHeld() + asOf.BytesHeld()) / lines,
                static_cast<double>(versions.BytesHeld()) / lines, static_cast<double>(asOf.BytesHeld()) / lines,
                longestChoice * 1000);
    return same == lines ? 0 : 1;
  }

  std::string windowsDir = profile.WindowsDirectory();
  if (windowsDir.empty() || windowsDir.back() != '\\') windowsDir += '\\';
  std::vector<std::size_t> lines(catalog.size());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = i;
  ConsoleProgress progress(waits);
  const RestoreSummary summary = RestoreRun(fs, clock, windowsDir).Restore(catalog, lines, RestoreChoice{}, progress);
  waits.at = "after the last file";
  waits.Mark();
  std::printf("summary: %s\n", summary.Text().c_str());
  std::printf("run seconds: %.3f\n", Now() - start);
  std::printf("longest wait for events: %.1f ms (ending %s)\n", waits.longest * 1000, waits.longestAt.c_str());
  for (std::size_t i = 0; i < summary.notRestored.size() && i < 5; ++i)
    std::printf("not restored: %s: %s\n", summary.notRestored[i].target.c_str(), summary.notRestored[i].why.c_str());
  return summary.restored == lines.size() ? 0 : 1;
}
