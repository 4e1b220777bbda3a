#pragma once
// Reactions of the When tab's schedule controls: the time boxes' checks as
// the focus leaves them, options and focus following each other, Daily and
// the weekday boxes excluding each other.
#include <string>

#include "engine/job_values.h"
#include "engine/numbered_error.h"
#include "engine/platform.h"
#include "ui/control_names.h"

namespace pelvar {

// What the reactions drive in the window. The window implements it so that
// the program's own changes raise the same reactions as the user's:
//  - SelectOption(o, true) on an option that was not selected selects it
//    (AlwaysAt/OrEach deselect each other) and then calls its reaction
//    (OnAlwaysAtSelected / OnOrEachSelected / OnDailySelected) before
//    returning. Deselecting, or selecting a selected option, calls nothing.
//  - SetWeekdayTicked(i, t) that changes box i calls OnWeekdayChanged.
//  - FocusTimeBox moves the focus; the focus reactions follow as for any
//    focus move (see ScheduleControls).
class ScheduleView {
 public:
  virtual ~ScheduleView() = default;
  virtual void SelectOption(ScheduleOption option, bool selected) = 0;
  virtual bool IsOptionSelected(ScheduleOption option) const = 0;
  virtual void FocusTimeBox(TimeBox box) = 0;
  virtual bool HasFocus(TimeBox box) const = 0;
  // FieldFocus: selects the whole text of the focused control.
  virtual void FieldFocus() = 0;
  virtual std::string TimeBoxText(TimeBox box) const = 0;
  // weekday 1 (Sunday) .. 7 (Saturday): CheckBox2(weekday).
  virtual void SetWeekdayTicked(int weekday, bool ticked) = 0;
  virtual bool IsWeekdayTicked(int weekday) const = 0;
};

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
