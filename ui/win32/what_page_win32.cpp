/*
 * Builds the page where files and directories are chosen, and shows the engine its lists through
 * SelectionView. A new drive leads to the directory list, and a new directory to the file list.
 * Create makes the controls and the reactions that stay within the page; Start adds those that
 * need the engine's selection list, so it has to come before Exclude is called.
 */
#include "ui/win32/what_page_win32.h"

#include "ui/control_names.h"
#include "ui/messages.h"
#include "ui/win32/control_ids.h"

namespace pelvar {

WhatPage::WhatPage(Prompter& prompter, FocusPath& focus)
    : Page(layout::WhatRows()), prompter_(prompter), focus_(focus), drive1Failure_(*this, prompter) {}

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
  // Only the address is kept, so the list must live as long as these reactions can fire. The
  // checkbox is read at each click, not now.
  selection_ = &selection;
  file1_.onDoubleClick = [this] { selection_->AddFiles(); };
  command5_.onClick = focus_.Settled([this] { selection_->AddFiles(); });
  command4_.onClick = focus_.Settled([this] { selection_->AddDirectory(checkBox3_.Checked()); });
  command1_.onClick = focus_.Settled([this] { Exclude(); });
}

void WhatPage::OnDir1Change() {
  // A directory that cannot be read is told to the user here, so the NumberedError does not leave
  // the control's event.
  try {
    file1_.SetPath(dir1_.Path());
  } catch (const NumberedError& e) {
    prompter_.Show(msg::NumberAndDescription(e), Icon::kCritical, Buttons::kOk);
  }
}

std::string WhatPage::DirPath() const { return dir1_.Path(); }

std::vector<ListItem> WhatPage::FileItems() const {
  // Each item stands at its index in the list, which CurrentFileIndex also counts by.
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
