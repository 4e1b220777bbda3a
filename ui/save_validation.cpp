#include "ui/save_validation.h"

#include "engine/time_of_day.h"
#include "ui/messages.h"

namespace pelvar {

namespace {

bool Fail(SaveValidationView& view, Prompter& prompter, const char* text, int tab) {
  prompter.Show(text, Icon::kCritical, Buttons::kOk);
  view.ShowTab(tab);
  return false;
}

}  // namespace

bool ValidateForSave(SaveValidationView& view, Prompter& prompter) {
  if (view.SelectionCount() == 0) return Fail(view, prompter, msg::kNoSelection, kTabWhat);

  const std::string destination = view.DestinationText();
  if (destination.empty()) {
    Fail(view, prompter, msg::kNoDestination, kTabWhere);
    view.Focus(FocusTarget::kText1);
    return false;
  }
  if (destination == "c:\\" || destination == "C:\\") {
    // A confirmed C:\ passes without the time checks below.
    if (prompter.Show(msg::kDestinationIsC, Icon::kExclamation, Buttons::kYesNo) == Answer::kYes)
      return true;
    view.ShowTab(kTabWhere);
    view.Focus(FocusTarget::kText1);
    return false;
  }
  if (view.IsOptionSelected(ScheduleOption::kAlwaysAt) &&
      view.TimeBoxText(TimeBox::kStartTime) == kEmptyTimeText) {
    Fail(view, prompter, msg::kNoStartTime, kTabWhen);
    view.Focus(FocusTarget::kMaskEdBox1);
    return false;
  }
  if (view.IsOptionSelected(ScheduleOption::kOrEach) &&
      view.TimeBoxText(TimeBox::kInterval) == kEmptyTimeText) {
    Fail(view, prompter, msg::kNoInterval, kTabWhen);
    view.Focus(FocusTarget::kMaskEdBox2);
    return false;
  }
  return true;
}

bool SaveAndMinimize(SaveValidationView& view, SaveView& window, Prompter& prompter,
                     const std::function<bool()>& save) {
  if (!ValidateForSave(view, prompter)) return false;
  window.SetBusyPointer(true);
  bool saved = false;
  try {
    saved = save();
  } catch (...) {
    window.SetBusyPointer(false);
    throw;
  }
  window.SetBusyPointer(false);
  if (saved) window.Minimize();
  return saved;
}

}  // namespace pelvar
