/*
 * Puts each warning or question in a message box and maps the button pressed to the run's next
 * step.
 */
#include "engine/run/error_answers.h"

namespace pelvar {

void BoxAnswers::Warn(const std::string& text) { prompter_.Show(text, Icon::kExclamation, Buttons::kOk); }

ErrorDecision BoxAnswers::Ask(const ErrorQuestion& question) {
  if (question.trouble == Trouble::kSourceUnreadable) {
    switch (prompter_.Show(question.text, question.icon, Buttons::kYesNoCancel)) {
      case Answer::kYes: return ErrorDecision::RetryFile;
      case Answer::kNo: return ErrorDecision::Continue;
      // Cancel ends here, as does any answer besides Yes and No.
      default: return ErrorDecision::StopRun;
    }
  }
  // Continue is never returned here.
  const Answer answer = prompter_.Show(question.text, question.icon, Buttons::kYesNo);
  return answer == Answer::kYes ? ErrorDecision::RetryFile : ErrorDecision::StopRun;
}

}  // namespace pelvar
