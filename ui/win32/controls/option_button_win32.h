#pragma once
// An option button (BS_RADIOBUTTON, not automatic: the program decides). A
// user click selects it. Becoming selected fires onSelected, whoever selects
// it (program, user, BM_SETCHECK or BM_CLICK from outside); losing the
// selection fires nothing. Options in one OptionGroup exclude each other.
#include <vector>

#include "ui/win32/controls/synced_control_win32.h"

namespace pelvar::win32 {

class OptionGroup;

class OptionButton : public SyncedControl {
 public:
  OptionButton() : SyncedControl(BM_SETCHECK) {}
  bool Create(HWND parent, int id, int x, int y, int w, int h, const std::string& caption);
  bool Create(HWND parent, int id, int x, int y, int w, int h) {
    return Create(parent, id, x, y, w, h, "");
  }

  bool Selected() const;
  // Selecting deselects the other options of the group, then fires onSelected
  // (only when it was not selected before).
  void SetSelected(bool selected);

  std::function<void()> onSelected;

 protected:
  friend class OptionGroup;
  bool OnCommand(int code) override;
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void Sync() override;
  bool selected_ = false;
  bool focusing_ = false;  // inside WM_SETFOCUS
  OptionGroup* group_ = nullptr;
};

// Options that exclude each other. Must outlive its members' use.
class OptionGroup {
 public:
  void Add(OptionButton& option);
  // Clears every member except `keep`, without events.
  void ClearOthers(const OptionButton& keep);

 private:
  std::vector<OptionButton*> members_;
};

}  // namespace pelvar::win32
