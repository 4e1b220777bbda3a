#pragma once
// What a run does after one of its actions failed: write the error into the
// run log, warn, ask or fix it silently, and answer how the run goes on.
// Who answers (the user in a box, or the rules of an unattended run) is
// given; what was decided is kept as the run's trouble.
#include <string>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"
#include "engine/run/error_answers.h"
#include "engine/run/run_trouble.h"

namespace pelvar {

class CopyErrorPolicy {
 public:
  CopyErrorPolicy(FileSystem& fs, Prompter& prompter);
  // It points at its own boxes.
  CopyErrorPolicy(const CopyErrorPolicy&) = delete;
  CopyErrorPolicy& operator=(const CopyErrorPolicy&) = delete;

  // Names the file the messages speak of (`source`) and its copy in the
  // destination (`target`). Called once per row or entry, not on a retry:
  // each new name allows one silent retry after a 75 again.
  void NameFile(const std::string& source, const std::string& target);
  // The open run log while the run logs; nullptr otherwise.
  void SetLog(TextFile* log) { log_ = log; }
  // From now on `answers` answers (it outlives the run); the boxes before.
  void AnswerWith(ErrorAnswers& answers) { answers_ = &answers; }

  // Never throws.
  ErrorDecision Decide(const NumberedError& error);

  const RunTrouble& Outcome() const { return trouble_; }

 private:
  ErrorDecision Ask(Trouble trouble, const NumberedError& error, const std::string& text, Icon icon);
  ErrorDecision AskAboutSource(const NumberedError& error);
  std::string RetryTail() const;
  void ClearReadOnlyOfTarget();

  FileSystem& fs_;
  BoxAnswers boxes_;
  ErrorAnswers* answers_;
  TextFile* log_ = nullptr;
  std::string source_;
  std::string target_;
  bool accessRetried_ = false;
  RunTrouble trouble_;
};

}  // namespace pelvar
