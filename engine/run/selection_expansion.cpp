/*
 * Fills the file table from the job's entries, each as a step whose failures the policy decides.
 * The table's pulse is set for the duration and taken off again before either return.
 */
#include "engine/run/selection_expansion.h"

#include <string>
#include <vector>

#include "engine/store/version_folders.h"


namespace pelvar {

bool ExpandSelection(RunContext& run) {
  run.table.SetPulse(run.pulse.Callback());
  const std::vector<std::string>& entries = run.job.entries;
  for (const std::string& entry : entries) {
    // Passed over before the policy is given a name, so such an entry raises no question.
    if (InVersionsFolder(run.fs, entry, run.job.destinationDir)) continue;
    run.policy.NameFile(entry, run.job.destinationDir + FileTable::FileName(entry));
    Action add;
    // Dropping the three characters of "*.*" keeps the backslash: "C:\Docs\*.*" gives "C:\Docs\".
    // An entry shorter than three gives an empty folder.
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
