#include "engine/run/selection_expansion.h"

#include <string>
#include <vector>

#include "engine/run/destination_own_folders.h"

namespace pelvar {

Expansion ExpandSelection(RunContext& run) {
  Expansion expansion;
  // One comparison per entry, never per file: a folder entry is left out whole.
  const DestinationOwnFolders own(run.job.destinationDir,
                                  [&fs = run.fs](const std::string& text) { return fs.FoldCase(text); });
  run.table.SetPulse(run.pulse.Callback());
  const std::vector<std::string>& entries = run.job.entries;
  for (const std::string& entry : entries) {
    if (own.HoldsEntry(entry)) {
      expansion.destinationLeftOut = true;
      continue;
    }
    run.policy.NameFile(entry, run.job.destinationDir + FileTable::FileName(entry));
    Action add;
    if (!entry.empty() && entry.back() == '*')
      add = [&] { run.table.MtxAddDir(entry.substr(0, entry.size() >= 3 ? entry.size() - 3 : 0)); };
    else
      add = [&] { run.table.AddFile(entry); };
    if (run.steps.Steps({[&] { ReadSource(add); }}) == Flow::kStop) {
      expansion.stopped = true;
      break;
    }
  }
  run.table.SetPulse(nullptr);
  return expansion;
}

}  // namespace pelvar
