/*
 * Runs the checks as a chain in which a failure shows its message, switches to the tab concerned
 * and returns false, so one attempt reports one problem. SaveAndMinimize goes through the chain
 * before calling the save callback, and keeps the busy pointer on only around that call.
 */
#include "ui/save_validation.h"

#include "engine/job/time_of_day.h"
#include "ui/control_names.h"
#include "ui/messages.h"

namespace pelvar {

namespace {

bool Fail(RunView& window, Prompter& prompter, const char* text, int tab) {
  prompter.Show(text, Icon::kCritical, Buttons::kOk);
  window.ShowTab(tab);
  return false;
}

}  // namespace

bool ValidateForSave(const JobViews& views, RunView& window, Prompter& prompter) {
  if (views.selection.Entries().empty())
    return Fail(window, prompter, msg::kNoSelection, kTabWhat);

  const std::string destination = views.destination.DestinationText();
  if (destination.empty()) {
    // The focus is set after Fail has switched tabs, so that it goes to a box on the tab now in
    // front.
    Fail(window, prompter, msg::kNoDestination, kTabWhere);
    views.destination.FocusDestination();
    return false;
  }
  if (destination == "c:\\" || destination == "C:\\") {
    // A confirmed C:\ passes without the time checks below.
    if (prompter.Show(msg::kDestinationIsC, Icon::kExclamation, Buttons::kYesNo) == Answer::kYes)
      return true;
    window.ShowTab(kTabWhere);
    views.destination.FocusDestination();
    return false;
  }
  ScheduleView& schedule = views.schedule;
  // The box is tested only when its option is selected: an empty time under an unselected option
  // does not block the save.
  if (schedule.IsOptionSelected(ScheduleOption::kAlwaysAt) &&
      schedule.TimeBoxText(TimeBox::kStartTime) == kEmptyTimeText) {
    Fail(window, prompter, msg::kNoStartTime, kTabWhen);
    schedule.FocusTimeBox(TimeBox::kStartTime);
    return false;
  }
  if (schedule.IsOptionSelected(ScheduleOption::kOrEach) &&
      schedule.TimeBoxText(TimeBox::kInterval) == kEmptyTimeText) {
    Fail(window, prompter, msg::kNoInterval, kTabWhen);
    schedule.FocusTimeBox(TimeBox::kInterval);
    return false;
  }
  return true;
}

bool SaveAndMinimize(const JobViews& views, RunView& window, Prompter& prompter,
                     const std::function<bool()>& save) {
  if (!ValidateForSave(views, window, prompter)) return false;
  window.SetBusyPointer(true);
  bool saved = false;
  try {
    saved = save();
  } catch (...) {
    // Put back before the exception goes on to the caller, or the busy pointer would stay; the
    // window is not minimized.
    window.SetBusyPointer(false);
    throw;
  }
  window.SetBusyPointer(false);
  if (saved) window.Minimize();
  return saved;
}

}  // namespace pelvar
