#pragma once
// The window as a run sees it, keeping the text the run last put into
// Label14: once the run has returned, its summary. The summary is kept with
// the schedule record, so the Progress tab shows it again after a restart.
#include <string>

#include "engine/run/copy_run.h"
#include "engine/base/platform.h"
#include "engine/schedule/schedule_record.h"

namespace pelvar {

class LastSummaryView : public RunView {
 public:
  explicit LastSummaryView(RunView& window) : window_(window) {}

  const std::string& Label14() const { return label14_; }

  void SetCaption(const std::string& caption) override { window_.SetCaption(caption); }
  void Repaint() override { window_.Repaint(); }
  void ShowTab(int index) override { window_.ShowTab(index); }
  void SetProgressLabel(int label, const std::string& text) override;
  void SetBusyPointer(bool busy) override { window_.SetBusyPointer(busy); }
  void LetPendingEventsRun() override { window_.LetPendingEventsRun(); }
  void Minimize() override { window_.Minimize(); }
  void ShowRunProgress(const RunProgressShown& shown) override { window_.ShowRunProgress(shown); }
  void EndRunProgress() override { window_.EndRunProgress(); }

 private:
  RunView& window_;
  std::string label14_;
};

// Keeps the summary of a run that has returned (by hand or scheduled).
void KeepSummary(const LastSummaryView& view, const CopyRun& copyRun, ScheduleRecord& record);

}  // namespace pelvar
