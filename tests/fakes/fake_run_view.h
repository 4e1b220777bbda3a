/*
 * Keeps what the engine tells the window during a run in public fields, some as histories in call
 * order, others as the latest value or a count. Nothing is drawn or reset here, so a test can read
 * the fields after the run or from onPendingEvents, which runs inside the engine's own call.
 */
#pragma once
// Records what a run shows in the window.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar::fakes {

class FakeRunView : public RunView {
 public:
  std::vector<std::string> captions;
  std::vector<int> tabs;
  std::map<int, std::string> labels;
  std::vector<std::string> label14History;
  bool busy = false;
  std::vector<bool> pointerHistory;
  int pendingEventCalls = 0;
  int repaints = 0;
  int minimized = 0;
  // Called from LetPendingEventsRun: a test can deliver a click or a tick here.
  std::function<void()> onPendingEvents;

  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void Repaint() override { ++repaints; }
  void ShowTab(int index) override { tabs.push_back(index); }
  void SetProgressLabel(int label, const std::string& text) override {
    labels[label] = text;
    // The map holds just the latest text of a label, so earlier texts of this one are kept
    // separately.
    if (label == 14) label14History.push_back(text);
  }
  void SetBusyPointer(bool b) override {
    busy = b;
    pointerHistory.push_back(b);
  }
  void LetPendingEventsRun() override {
    ++pendingEventCalls;
    if (onPendingEvents) onPendingEvents();
  }
  void Minimize() override { ++minimized; }
  std::string Caption() const { return captions.empty() ? "" : captions.back(); }
};

}  // namespace pelvar::fakes
