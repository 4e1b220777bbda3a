#pragma once
// Records the balloons shown on the tray icon, as "title / text".
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar::fakes {

class FakeTrayNotice : public TrayNotice {
 public:
  std::vector<std::string> balloons;
  void ShowBalloon(const std::string& title, const std::string& text) override {
    balloons.push_back(title + " / " + text);
  }
  std::string standing;  // what the tip and the Progress tab say now
  void ShowStandingTrouble(const std::string& text) override { standing = text; }
};

}  // namespace pelvar::fakes
