#pragma once
// What a run does after one of its actions failed: write the error into the
// run log, warn, ask or fix it silently, and answer how the run goes on.
#include <string>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"

namespace pelvar {

enum class ErrorDecision {
  Continue,   // go on with the next action of the same step list
  RetryFile,  // restart the current row's copy step (or the failed entry, the log's opening)
  StopRun,    // go to the finish
};

class CopyErrorPolicy {
 public:
  CopyErrorPolicy(FileSystem& fs, Prompter& prompter);

  // Names the file the messages speak of (`source`) and its copy in the
  // destination (`target`). Called once per row or entry, not on a retry:
  // each new name allows one silent retry after a 75 again.
  void NameFile(const std::string& source, const std::string& target);
  // The open run log while the run logs; nullptr otherwise.
  void SetLog(TextFile* log) { log_ = log; }

  // Never throws.
  ErrorDecision Decide(const NumberedError& error);

 private:
  ErrorDecision Warn(const std::string& text);
  ErrorDecision Ask(const std::string& text, Icon icon);
  std::string RetryTail() const;
  void ClearReadOnlyOfTarget();

  FileSystem& fs_;
  Prompter& prompter_;
  TextFile* log_ = nullptr;
  std::string source_;
  std::string target_;
  bool accessRetried_ = false;
};

}  // namespace pelvar
