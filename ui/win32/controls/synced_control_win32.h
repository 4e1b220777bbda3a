#pragma once
// A control whose state both the user and the program change (a tick, a
// selection, the current drive or tab): after the state message has done its
// work, Sync() compares the state with the one last seen and reacts to a
// change, so that the program's own change raises the same reaction as the
// user's.
#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class SyncedControl : public Control {
 protected:
  // `setter`: the message that sets the state (BM_SETCHECK, CB_SETCURSEL, ...).
  explicit SyncedControl(UINT setter) : setter_(setter) {}

  virtual void Sync() = 0;

  // For OnMessage: runs the setter message and then Sync(). False for any
  // other message.
  bool SyncAfterSetter(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    if (message != setter_) return false;
    result = Default(message, wparam, lparam);
    Sync();
    return true;
  }

 private:
  UINT setter_;
};

}  // namespace pelvar::win32
