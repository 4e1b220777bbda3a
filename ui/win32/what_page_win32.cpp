#include "ui/win32/what_page_win32.h"

#include "ui/control_names.h"
#include "ui/messages.h"
#include "ui/win32/control_ids.h"

namespace pelvar {
namespace {

using namespace layout;  // the rows name kinds, flags and fonts

// In stacking order: the buttons lie over the check box beside them.
const std::vector<layout::Row>& WhatRows() {
  static const std::vector<layout::Row> rows = {
      {ids::Label(1), "Label1", Kind::kLabel, kTabWhat, "Files / Directories to be copied:", 1440, 480, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::kList1, "List1", Kind::kListBox, kTabWhat, "", 120, 720, 5415, 1230, PlainFont(), 0, kSystemColour, 8},
      {ids::kDrive1, "Drive1", Kind::kDriveList, kTabWhat, "", 120, 2040, 2775, 315, PlainFont(), 0, kSystemColour, 6},
      {ids::kDir1, "Dir1", Kind::kDirList, kTabWhat, "", 120, 2460, 2775, 1215, PlainFont(), 0, kSystemColour, 7},
      {ids::kFile1, "File1", Kind::kFileList, kTabWhat, "", 3000, 2040, 2535, 1650, PlainFont(), 0, kSystemColour, 9},
      {ids::kCommand4, "Command4", Kind::kButton, kTabWhat, "+Directory", 1320, 3840, 1215, 495, ButtonFont(), 0, kSystemColour, 28},
      {ids::kCommand5, "Command5", Kind::kButton, kTabWhat, "+Files(s)", 2760, 3840, 1215, 495, ButtonFont(), 0, kSystemColour, 27},
      {ids::kCommand1, "Command1", Kind::kButton, kTabWhat, "&Exclude", 4200, 3840, 1215, 495, ButtonFont(), 0, kSystemColour, 26},
      {ids::kCheckBox3, "CheckBox3", Kind::kCheckBox, kTabWhat, "Include Subdirs", 240, 3825, 1215, 495, PlainFont(), kWrap, kSystemColour, 11},
  };
  return rows;
}

}  // namespace

WhatPage::WhatPage(Prompter& prompter, FocusPath& focus)
    : Page(WhatRows()), prompter_(prompter), focus_(focus), drive1Failure_(*this, prompter) {}

void WhatPage::Create(HWND parent, win32::TabControl& tabs) {
  BeginCreate(parent, tabs);
  Add(ids::Label(1), label1_);
  Add(ids::kList1, list1_);
  Add(ids::kDrive1, drive1_);
  Add(ids::kDir1, dir1_);
  Add(ids::kFile1, file1_);
  Add(ids::kCommand4, command4_);
  Add(ids::kCommand5, command5_);
  Add(ids::kCommand1, command1_);
  Add(ids::kCheckBox3, checkBox3_);
  EndCreate();

  checkBox3_.SetChecked(true);  // at every start
  drive1_.onChange = [this] { FollowDrive(drive1_, dir1_, drive1Failure_); };
  dir1_.onChange = [this] { OnDir1Change(); };
  list1_.onFocus = [this](HWND) { focus_.Got([this] { listHasFocus_ = true; }); };
  list1_.onFocusLost = [this](HWND to) {
    focus_.Lost(list1_.Handle(), to, [this] { listHasFocus_ = false; });
  };
}

void WhatPage::Start(SelectionList& selection) {
  selection_ = &selection;
  file1_.onDoubleClick = [this] { selection_->AddFiles(); };
  command5_.onClick = focus_.Settled([this] { selection_->AddFiles(); });
  command4_.onClick = focus_.Settled([this] { selection_->AddDirectory(checkBox3_.Checked()); });
  command1_.onClick = focus_.Settled([this] { Exclude(); });
}

void WhatPage::OnDir1Change() {
  try {
    file1_.SetPath(dir1_.Path());
  } catch (const NumberedError& e) {
    prompter_.Show(msg::NumberAndDescription(e), Icon::kCritical, Buttons::kOk);
  }
}

std::string WhatPage::DirPath() const { return dir1_.Path(); }

std::vector<ListItem> WhatPage::FileItems() const {
  std::vector<ListItem> items;
  const int count = file1_.Count();
  for (int i = 0; i < count; ++i) items.push_back({file1_.ItemText(i), file1_.Selected(i)});
  return items;
}

int WhatPage::CurrentFileIndex() const { return file1_.ListIndex(); }

std::vector<ListItem> WhatPage::Entries() const {
  std::vector<ListItem> items;
  const int count = list1_.Count();
  for (int i = 0; i < count; ++i) items.push_back({list1_.ItemText(i), list1_.Selected(i)});
  return items;
}

void WhatPage::AddEntry(const std::string& entry) { list1_.Add(entry); }
void WhatPage::RemoveEntry(int index) { list1_.Remove(index); }

}  // namespace pelvar
