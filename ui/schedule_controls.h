#pragma once
// Reactions of the When tab's schedule controls: the time boxes' checks as
// the focus leaves them, options and focus following each other, Daily and
// the weekday boxes excluding each other.
#include <string>

#include "engine/job/job_values.h"
#include "engine/job/job_views.h"
#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"

namespace pelvar {

// How the window calls these (one instance for the window's life):
//  - Focus moves between controls of the window: call the lost-focus
//    handler of the control that lost it and then the got-focus handler of
//    the one that got it, both AFTER the move has finished (post them from
//    WM_KILLFOCUS / WM_SETFOCUS, in that order). Focus going to or coming
//    back from a message box or another program is no move: call nothing.
//    A got-focus handler whose box has lost the focus again by the time it
//    runs does nothing (HasFocus), so a stale one is harmless.
//  - Option clicked by the user so that it became selected: On...Selected.
//  - Weekday box ticked or unticked (user or program): OnWeekdayChanged.
class ScheduleControls {
 public:
  ScheduleControls(ScheduleView& view, JobValues& values, Prompter& prompter)
      : view_(view), values_(values), prompter_(prompter) {}

  void OnStartTimeFocus();      // MaskEdBox1 got the focus
  void OnStartTimeFocusLost();  // MaskEdBox1 lost it: start-time check
  void OnIntervalFocus();       // MaskEdBox2 got the focus
  void OnIntervalFocusLost();   // MaskEdBox2 lost it: interval check
  void OnAlwaysAtSelected();    // OptionButton1 became selected
  void OnOrEachSelected();      // OptionButton2 became selected
  void OnDailySelected();       // OptionButton3 became selected
  void OnWeekdayChanged();      // any CheckBox2 ticked or unticked

  bool TimeFieldInvalid() const { return timeFieldInvalid_; }
  bool IntervalFieldInvalid() const { return intervalFieldInvalid_; }

 private:
  // Reports a failed check: "Invalid ..." for 13, else number and description.
  void ReportFailure(const NumberedError& e, const char* invalidText);

  ScheduleView& view_;
  JobValues& values_;
  Prompter& prompter_;
  bool timeFieldInvalid_ = false;
  bool intervalFieldInvalid_ = false;
};

}  // namespace pelvar
