#include "engine/schedule/last_summary_view.h"

namespace pelvar {

void LastSummaryView::SetProgressLabel(int label, const std::string& text) {
  if (label == 14) label14_ = text;
  window_.SetProgressLabel(label, text);
}

// A run still in progress (a tick or a click during it) has no summary yet.
void KeepSummary(const LastSummaryView& view, const CopyRun& copyRun, ScheduleRecord& record) {
  if (!copyRun.InProgress()) record.SetSummary(view.Label14());
}

}  // namespace pelvar
