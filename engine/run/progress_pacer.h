#pragma once
// The run's labels, bar and tray tip at a person's pace: a run of small
// files sets them thousands of times a second, far faster than anyone reads
// them, and each costs the window a repaint. The pacer holds what the run
// sets and hands it to the window at the run's pulse (when the window gets
// its events), at most once per kEveryMs; a message box and the end of the
// run get the last state at once, so what the user sees then is never old.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/base/platform.h"
#include "engine/run/run_progress.h"

namespace pelvar {

class ProgressPacer : public RunView {
 public:
  ProgressPacer(Clock& clock, RunView& window, RunProgress& progress)
      : clock_(clock), window_(window), progress_(progress) {}

  void SetCaption(const std::string& caption) override { window_.SetCaption(caption); }
  void Repaint() override { window_.Repaint(); }
  void ShowTab(int index) override { window_.ShowTab(index); }
  // Held until the next showing; only the last text of each label counts.
  void SetProgressLabel(int label, const std::string& text) override;
  void SetBusyPointer(bool busy) override { window_.SetBusyPointer(busy); }
  void LetPendingEventsRun() override { window_.LetPendingEventsRun(); }
  void Minimize() override { window_.Minimize(); }

  // The run's pulse at `nowMs`, just before the window's events: what is
  // held is shown when kEveryMs have passed since the last showing.
  void AtPulse(std::uint64_t nowMs);
  // Everything held, now.
  void Flush();
  // The run is over: the last state shown, then the window told.
  void End();

  static constexpr std::uint64_t kEveryMs = 50;

 private:
  void Show(std::uint64_t nowMs);

  Clock& clock_;
  RunView& window_;
  RunProgress& progress_;
  std::map<int, std::string> held_;
  std::optional<std::uint64_t> lastShownMs_;
  std::optional<RunProgressShown> lastProgress_;
};

// The run's message boxes, each after the labels showed what the run holds:
// a question names its file, and the labels behind it name the same one.
class PacedPrompter : public Prompter {
 public:
  PacedPrompter(Prompter& prompter, ProgressPacer& pacer) : prompter_(prompter), pacer_(pacer) {}
  Answer Show(const std::string& text, Icon icon, Buttons buttons, const std::string& title) override {
    pacer_.Flush();
    return prompter_.Show(text, icon, buttons, title);
  }

 private:
  Prompter& prompter_;
  ProgressPacer& pacer_;
};

}  // namespace pelvar
