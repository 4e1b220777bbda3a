#pragma once
// A drive list as the drive-change failure reaction sees it.
#include <string>

#include "ui/drive_change.h"
#include "ui/win32/controls/drive_list_win32.h"
#include "ui/win32/form1_win32.h"

namespace pelvar {

struct Form1::DriveView : DriveListView {
  explicit DriveView(win32::DriveList& list) : list_(list) {}
  void SetDrive(const std::string& drive) override { list_.SetDrive(drive); }

 private:
  win32::DriveList& list_;
};

}  // namespace pelvar
