/*
 * Decides whether the window may close: `ending` skips the prompt, and any answer but Yes refuses.
 */
#include "ui/close_query.h"

#include "ui/messages.h"

namespace pelvar {

CloseDecision QueryClose(bool ending, Prompter& prompter) {
  if (ending) return CloseDecision::kAllow;
  Answer a = prompter.Show(msg::kEndApplication, Icon::kQuestion, Buttons::kYesNo);
  return a == Answer::kYes ? CloseDecision::kAllow : CloseDecision::kRefuse;
}

}  // namespace pelvar
