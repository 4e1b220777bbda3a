#pragma once
// "&Save and minimize": the checks before the job is saved, each sending the
// user to the tab and control that need attention, then the save itself.
#include <functional>
#include <string>

#include "engine/platform.h"
#include "ui/control_names.h"

namespace pelvar {

class SaveValidationView {
 public:
  virtual ~SaveValidationView() = default;
  virtual int SelectionCount() const = 0;           // entries in List1
  virtual std::string DestinationText() const = 0;  // Text1
  virtual bool IsOptionSelected(ScheduleOption option) const = 0;
  virtual std::string TimeBoxText(TimeBox box) const = 0;
  virtual void ShowTab(int index) = 0;
  // Gives the focus to a control; its focus reactions follow as usual.
  virtual void Focus(FocusTarget target) = 0;
};

// The checks in their order; the first problem is shown and ends them.
// True when the job may be saved.
bool ValidateForSave(SaveValidationView& view, Prompter& prompter);

// What the click does after a passed validation.
class SaveView {
 public:
  virtual ~SaveView() = default;
  virtual void SetBusyPointer(bool busy) = 0;
  virtual void Minimize() = 0;  // which hides the window in the tray
};

// Command3 click: validation; when it passes, busy pointer, `save` (the
// settings save, true when it succeeded), normal pointer, and minimize only
// when the save succeeded. Returns whether the job was saved.
bool SaveAndMinimize(SaveValidationView& view, SaveView& window, Prompter& prompter,
                     const std::function<bool()>& save);

}  // namespace pelvar
