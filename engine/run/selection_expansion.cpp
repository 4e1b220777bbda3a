#include "engine/run/selection_expansion.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelvar {

namespace {

// How often the expansion lets the window answer.
constexpr std::uint64_t kEventsEveryMs = 50;

}  // namespace

bool ExpandSelection(RunContext& run) {
  std::uint64_t lastEvents = run.clock.Milliseconds();
  run.table.SetPulse([&] {
    const std::uint64_t now = run.clock.Milliseconds();
    if (now - lastEvents < kEventsEveryMs) return;
    lastEvents = now;
    run.view.LetPendingEventsRun();
  });
  const std::vector<std::string>& entries = run.job.entries;
  for (const std::string& entry : entries) {
    run.policy.NameFile(entry, run.job.destinationDir + FileTable::FileName(entry));
    Action add;
    if (!entry.empty() && entry.back() == '*')
      add = [&] { run.table.MtxAddDir(entry.substr(0, entry.size() >= 3 ? entry.size() - 3 : 0)); };
    else
      add = [&] { run.table.AddFile(entry); };
    if (run.steps.Steps({[&] { ReadSource(add); }}) == Flow::kStop) {
      run.table.SetPulse(nullptr);
      return false;
    }
  }
  run.table.SetPulse(nullptr);
  return true;
}

}  // namespace pelvar
