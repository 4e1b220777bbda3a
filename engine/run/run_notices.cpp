#include "engine/run/run_notices.h"

namespace pelvar {

void TellOfNumberedNames(RunContext& run, const std::vector<NumberedCopy>& numbered) {
  if (numbered.empty()) return;
  if (run.log.Logging()) {
    run.log.NameInMessages();
    Flow flow = run.steps.Settle([&] {
      if (run.log.LineOpen()) run.log.Write(kLineEnd);
    });
    for (size_t i = 0; i < numbered.size() && flow != Flow::kStop; ++i)
      flow = run.steps.Settle([&] { run.log.Write(KeptAsLine(numbered[i]) + kLineEnd); });
  }
  run.prompter.Show(NumberedNamesWarning(numbered), Icon::kExclamation, Buttons::kOk);
}

}  // namespace pelvar
