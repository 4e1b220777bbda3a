#include "ui/drive_change.h"

#include "ui/messages.h"

namespace pelvar {

void DriveChangeFailure::OnFailed(const NumberedError& e) {
  if (e.Number() != kDeviceUnavailable) {
    prompter_.Show(msg::NumberAndDescription(e), Icon::kCritical, Buttons::kOk);
    return;
  }
  prompter_.Show(msg::kDriveNotAvailable, Icon::kCritical, Buttons::kOk);
  // Going back to C: runs the change reaction again; should C: fail too,
  // report it but do not go back again and again.
  if (fallingBack_) return;
  fallingBack_ = true;
  try {
    list_.SetDrive(kFallbackDrive);
  } catch (...) {
    fallingBack_ = false;
    throw;
  }
  fallingBack_ = false;
}

}  // namespace pelvar
