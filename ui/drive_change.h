#pragma once
// A drive list whose change failed (Drive1 and Drive2 alike).
#include <string>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"

namespace pelvar {

class DriveListView {
 public:
  virtual ~DriveListView() = default;
  // Sets the list's drive as the program does; its change reaction runs
  // (and may fail again, which comes back to DriveChangeFailure).
  virtual void SetDrive(const std::string& drive) = 0;
};

inline constexpr const char* kFallbackDrive = "c:";

// One per drive list. The window calls OnFailed from the list's change
// reaction when setting the directory list to the chosen drive failed.
class DriveChangeFailure {
 public:
  DriveChangeFailure(DriveListView& list, Prompter& prompter) : list_(list), prompter_(prompter) {}

  // 68: "The selected drive is not available." (critical), then the list goes
  // back to "c:". Any other number: number, line feed, description (critical).
  void OnFailed(const NumberedError& e);

 private:
  DriveListView& list_;
  Prompter& prompter_;
  bool fallingBack_ = false;
};

}  // namespace pelvar
