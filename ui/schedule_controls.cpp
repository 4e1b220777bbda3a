/*
 * Checks each time box when the focus leaves it, stores the parsed time in the job values, and on
 * a failure reports it and sends the focus back. The two invalid flags link the handlers: while
 * one box is flagged, the other's lost-focus check is skipped, and the flag is cleared once the
 * flagged box has the focus again. The remaining handlers keep options, time boxes and weekday
 * ticks in agreement.
 */
#include "ui/schedule_controls.h"

#include "engine/job/time_of_day.h"
#include "ui/messages.h"

namespace pelvar {

void ScheduleControls::OnStartTimeFocus() {
  if (!view_.HasFocus(TimeBox::kStartTime)) return;  // stale: the focus moved on
  view_.FieldFocus();
  timeFieldInvalid_ = false;
  view_.SelectOption(ScheduleOption::kAlwaysAt, true);
}

void ScheduleControls::OnIntervalFocus() {
  if (!view_.HasFocus(TimeBox::kInterval)) return;
  view_.SelectOption(ScheduleOption::kOrEach, true);
  view_.FieldFocus();
  intervalFieldInvalid_ = false;
}

void ScheduleControls::ReportFailure(const NumberedError& e, const char* invalidText) {
  if (e.Number() == kTypeMismatch)
    prompter_.Show(invalidText, Icon::kCritical, Buttons::kOk);
  else
    prompter_.Show(msg::NumberAndDescription(e), Icon::kNone, Buttons::kOk);
}

void ScheduleControls::OnStartTimeFocusLost() {
  try {
    if (intervalFieldInvalid_) return;
    std::string text = view_.TimeBoxText(TimeBox::kStartTime);
    // An empty box is no error and leaves values_.alwaysAtTime as it was.
    if (text == kEmptyTimeText) return;
    values_.alwaysAtTime = TimeOfDay::Parse(text);
  } catch (const NumberedError& e) {
    ReportFailure(e, msg::kInvalidTime);
    // Sending the focus back makes the interval box lose it if it had it; with this flag set,
    // OnIntervalFocusLost returns early instead of reporting a second failure.
    timeFieldInvalid_ = true;
    view_.FocusTimeBox(TimeBox::kStartTime);
    values_.alwaysAtTime = TimeOfDay{};
  }
}

void ScheduleControls::OnIntervalFocusLost() {
  try {
    if (timeFieldInvalid_) return;
    std::string text = view_.TimeBoxText(TimeBox::kInterval);
    if (text != kEmptyTimeText) {
      values_.intervalTime = TimeOfDay::Parse(text);
    } else {
      // An empty interval means the start time is the mode; it has to be
      // typed again (or saved) before it counts.
      view_.SelectOption(ScheduleOption::kAlwaysAt, true);
      values_.alwaysAtTime = TimeOfDay{};
    }
  } catch (const NumberedError& e) {
    ReportFailure(e, msg::kInvalidInterval);
    intervalFieldInvalid_ = true;
    values_.intervalTime = TimeOfDay{};
    view_.FocusTimeBox(TimeBox::kInterval);
  }
}

// The focus move leads to OnStartTimeFocus, which selects the option from code; only a user's
// click calls this handler, so the two do not loop.
void ScheduleControls::OnAlwaysAtSelected() { view_.FocusTimeBox(TimeBox::kStartTime); }

void ScheduleControls::OnOrEachSelected() { view_.FocusTimeBox(TimeBox::kInterval); }

void ScheduleControls::OnDailySelected() {
  for (int weekday = 1; weekday <= 7; ++weekday) view_.SetWeekdayTicked(weekday, false);
  // Unticking a box deselected Daily again.
  view_.SelectOption(ScheduleOption::kDaily, true);
}

void ScheduleControls::OnWeekdayChanged() { view_.SelectOption(ScheduleOption::kDaily, false); }

}  // namespace pelvar
