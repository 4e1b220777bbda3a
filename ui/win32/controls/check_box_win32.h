#pragma once
// A check box (BS_AUTOCHECKBOX). onChange fires whenever the tick changes,
// whoever changes it (user, SetChecked, BM_SETCHECK or BM_CLICK from outside).
#include "ui/win32/controls/synced_control_win32.h"

namespace pelvar::win32 {

class CheckBox : public SyncedControl {
 public:
  CheckBox() : SyncedControl(BM_SETCHECK) {}
  bool Create(HWND parent, int id, int x, int y, int w, int h, const std::string& caption);
  bool Create(HWND parent, int id, int x, int y, int w, int h) {
    return Create(parent, id, x, y, w, h, "");
  }

  bool Checked() const;
  void SetChecked(bool checked);

  std::function<void()> onChange;

 protected:
  bool OnCommand(int code) override;
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void Sync() override;
  bool checked_ = false;
};

}  // namespace pelvar::win32
