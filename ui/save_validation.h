#pragma once
// "&Save and minimize": the checks before the job is saved, each sending the
// user to the tab and control that need attention, then the save itself.
#include <functional>

#include "engine/job/job_views.h"
#include "engine/base/platform.h"

namespace pelvar {

// The checks in their order; the first problem is shown and ends them.
// True when the job may be saved.
bool ValidateForSave(const JobViews& views, RunView& window, Prompter& prompter);

// Command3 click: validation; when it passes, busy pointer, `save` (the
// settings save, true when it succeeded), normal pointer, and minimize only
// when the save succeeded. Returns whether the job was saved.
bool SaveAndMinimize(const JobViews& views, RunView& window, Prompter& prompter,
                     const std::function<bool()>& save);

}  // namespace pelvar
