#include "engine/run/run_notices.h"

#include "engine/run/destination_index.h"

namespace pelvar {

namespace {

void Tell(RunContext& run, const std::string& text, const std::string& balloon) {
  if (run.balloons)
    run.steps.Settle([&] { run.balloons->ShowBalloon(kAppTitle, balloon); });
  else
    run.prompter.Show(text, Icon::kExclamation, Buttons::kOk);
}

}  // namespace

void TellOfNumberedNames(RunContext& run, const std::vector<NumberedCopy>& numbered) {
  if (numbered.empty()) return;
  for (const NumberedCopy& copy : numbered)
    if (run.log.WriteOwnLine(KeptAsLine(copy)) == Flow::kStop) break;
  Tell(run, NumberedNamesWarning(numbered), NumberedNamesBalloon(numbered));
}

void TellOfIndexTrouble(RunContext& run, const std::string& indexPath, const std::optional<NumberedError>& readFailure,
                        const std::optional<NumberedError>& writeFailure) {
  if (readFailure) {
    const std::string text = IndexNotReadMessage(indexPath, *readFailure);
    Tell(run, text, text);
    return;
  }
  if (!writeFailure) return;
  run.log.WriteOwnLine(IndexNotWrittenLine(indexPath, *writeFailure));
  const std::string text = IndexNotWrittenMessage(indexPath, *writeFailure);
  Tell(run, text, text);
}

}  // namespace pelvar
