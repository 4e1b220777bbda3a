#pragma once
// The What tab: the selection list, the drive, directory and file lists it is
// chosen from, and the buttons that add and exclude entries.
#include <memory>

#include "engine/job/job_views.h"
#include "engine/base/platform.h"
#include "engine/job/selection_list.h"
#include "ui/drive_change.h"
#include "ui/win32/focus_path_win32.h"
#include "ui/win32/page_win32.h"

namespace pelvar {

class WhatPage : public Page, public SelectionView, private DriveListView {
 public:
  WhatPage(Prompter& prompter, FocusPath& focus);

  void Create(HWND parent, win32::TabControl& tabs);
  // The load step: Dir1 at C:\, which shows C:\ in File1.
  void Load() { StartAtDriveC(dir1_); }
  // The add and exclude reactions, over the engine's selection list.
  void Start(SelectionList& selection);

  // The Delete key while List1 has the focus: "&Exclude".
  bool ListHasFocus() const { return listHasFocus_; }
  void Exclude() { selection_->ExcludeSelected(); }

  // SelectionView
  std::string DirPath() const override;
  std::vector<ListItem> FileItems() const override;
  int CurrentFileIndex() const override;
  std::vector<ListItem> Entries() const override;
  void AddEntry(const std::string& entry) override;
  void RemoveEntry(int index) override;

 private:
  // Drive1 as its change failure sees it.
  void SetDrive(const std::string& drive) override { drive1_.SetDrive(drive); }
  void OnDir1Change();

  Prompter& prompter_;
  FocusPath& focus_;
  DriveChangeFailure drive1Failure_;
  SelectionList* selection_ = nullptr;
  bool listHasFocus_ = false;
  win32::Label label1_;
  win32::SelectionList list1_;
  win32::DriveList drive1_;
  win32::DirList dir1_;
  win32::FileList file1_;
  win32::PowerButton command4_, command5_, command1_;
  win32::CheckBox checkBox3_;
};

}  // namespace pelvar
