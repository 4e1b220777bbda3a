#pragma once
// Records every message box and answers from a script the test writes.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar::fakes {

struct ShownMessage {
  std::string text;
  Icon icon;
  Buttons buttons;
  std::string title;
};

class ScriptedPrompter : public Prompter {
 public:
  std::vector<ShownMessage> shown;
  // Answers for Yes/No questions, first to last; when it runs out, `otherwise`.
  std::deque<Answer> answers;
  Answer otherwise = Answer::kNo;
  // Called as each message comes up, before it is answered.
  std::function<void()> onShow;

  Answer Show(const std::string& text, Icon icon, Buttons buttons, const std::string& title) override {
    if (onShow) onShow();
    shown.push_back(ShownMessage{text, icon, buttons, title});
    if (buttons == Buttons::kOk) return Answer::kOk;
    if (answers.empty()) return otherwise;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : shown) out.push_back(m.text);
    return out;
  }
};

}  // namespace pelvar::fakes
