/*
 * Words and delivers the notices that follow the copies. Numbered names go to the log line by line
 * and then to the user at once, by balloon or message box. Index trouble is only logged here; its
 * message is handed back for the caller to show.
 */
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
  // A log line given up ends the listing only: the warning below still tells the user.
  for (const NumberedCopy& copy : numbered)
    if (run.log.WriteOwnLine(KeptAsLine(copy)) == Flow::kStop) break;
  Tell(run, NumberedNamesWarning(numbered), NumberedNamesBalloon(numbered));
}

std::string TellOfIndexTrouble(RunContext& run, const std::string& indexPath,
                               const std::optional<NumberedError>& readFailure,
                               const std::optional<NumberedError>& writeFailure, bool filesCopied) {
  // Logged before the destination is looked at, so the log has it even when the returned message
  // is empty. A read failure takes precedence over a write failure here and below.
  if (!readFailure && writeFailure) run.log.WriteOwnLine(IndexNotWrittenLine(indexPath, *writeFailure));
  if (run.policy.Outcome().destinationFailed) return "";
  if (readFailure) return IndexNotReadMessage(indexPath, *readFailure, filesCopied);
  if (writeFailure) return IndexNotWrittenMessage(indexPath, *writeFailure, filesCopied);
  return "";
}

}  // namespace pelvar
