#pragma once
// The message boxes of a run nobody watches: none is shown. Each message is
// kept, to go into the run log as a line of its own; a question is
// declined.
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar {

class LogOnlyPrompter : public Prompter {
 public:
  Answer Show(const std::string& text, Icon, Buttons buttons, const std::string&) override {
    std::string line;
    for (char c : text) {
      if (c != '\n') {
        line += c;
      } else if (!line.empty() && line.back() != ' ') {
        line += ' ';
      }
    }
    kept_.push_back(line);
    return buttons == Buttons::kOk ? Answer::kOk : Answer::kNo;
  }

  // Each message on one line, in the order shown.
  const std::vector<std::string>& Kept() const { return kept_; }

 private:
  std::vector<std::string> kept_;
};

}  // namespace pelvar
