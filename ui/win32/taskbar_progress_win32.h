#pragma once
// The taskbar button's progress (ITaskbarList3) while a run copies and the
// window is shown. Without the interface (an older Windows, no shell) the
// button simply shows none.
#include "platform/win32/win32.h"

struct ITaskbarList3;

namespace pelvar {

class TaskbarProgress {
 public:
  TaskbarProgress() = default;
  ~TaskbarProgress();
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  // `done` of `total` on `window`'s button, when the window is shown.
  void Show(HWND window, unsigned long long done, unsigned long long total);
  // No progress on the button any more.
  void End(HWND window);

 private:
  bool Ready();

  ITaskbarList3* list_ = nullptr;
  bool tried_ = false;
  bool shown_ = false;
  bool comStarted_ = false;
};

}  // namespace pelvar
