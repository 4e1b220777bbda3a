#pragma once
// The drive list: a drop-down-list combo of the logical drives, items such as
// "c: [system]" or "d:" (no volume label, or no medium).
#include "ui/win32/controls/synced_control_win32.h"

namespace pelvar::win32 {

class DriveList : public SyncedControl {
 public:
  DriveList() : SyncedControl(CB_SETCURSEL) {}
  // Fills the list and selects drive C (or the first drive there is).
  bool Create(HWND parent, int id, int x, int y, int w, int h);
  // `h` is the closed box; the drop-down part gets room of its own.
  void Place(int x, int y, int w, int h) override;

  // Re-reads the drives, keeping the current one selected when it is still there.
  void Refresh();

  // The chosen drive as a letter and a colon, lower case: "c:". "" when none.
  std::string Drive() const;
  // The chosen item's text, "c: [label]".
  std::string ItemText() const;

  // Chooses the drive named by the first letter of `text` ("d", "D:", "d: [x]",
  // "D:\\Data"). Throws NumberedError 68 "Device unavailable" when that drive
  // is not in the list or not available (no medium), without changing the
  // selection; throws 5 for a text without a letter. Fires onChange when the
  // drive changes.
  void SetDrive(const std::string& text);

  // After the chosen drive changed (user, program or CB_SETCURSEL from outside).
  std::function<void()> onChange;

 protected:
  bool OnCommand(int code) override;
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void Sync() override;
  int IndexOfLetter(char letter) const;
  int current_ = -1;
  bool quiet_ = false;  // Refresh re-selects without reporting
};

// True when the drive of `letter` has a medium (GetVolumeInformationA succeeds).
bool DriveAvailable(char letter);

}  // namespace pelvar::win32
