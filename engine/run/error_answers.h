#pragma once
// Who answers the error policy's questions: the user in a message box (a run
// started by hand), or rules (a run nobody watches, unattended_policy.h).
#include <string>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"

namespace pelvar {

enum class ErrorDecision {
  Continue,   // go on with the next action of the same step list
  RetryFile,  // restart the current row's copy step (or the failed entry, the log's opening)
  StopRun,    // go to the finish
};

// What a question is about: the answer of a rule depends on it.
enum class Trouble {
  kSourceUnreadable,    // the file to copy could not be opened or read
  kDestinationAway,     // the destination is not there or not ready (57, 68, 71, 76)
  kDestinationRefuses,  // full (61) or protected (70)
  kOther,               // any other number
};

struct ErrorQuestion {
  Trouble trouble;
  const NumberedError& error;
  std::string text;  // the whole message
  Icon icon;
};

class ErrorAnswers {
 public:
  virtual ~ErrorAnswers() = default;
  // A new file or entry is named; its tries start again.
  virtual void NewFile() {}
  // A warning; the run goes on after it.
  virtual void Warn(const std::string& text) = 0;
  virtual ErrorDecision Ask(const ErrorQuestion& question) = 0;
};

// The user answers, in message boxes: Yes tries again; a source that cannot
// be read offers No (pass over the file) and Cancel (stop the run), any
// other question No (stop the run).
class BoxAnswers : public ErrorAnswers {
 public:
  explicit BoxAnswers(Prompter& prompter) : prompter_(prompter) {}
  void Warn(const std::string& text) override;
  ErrorDecision Ask(const ErrorQuestion& question) override;

 private:
  Prompter& prompter_;
};

}  // namespace pelvar
