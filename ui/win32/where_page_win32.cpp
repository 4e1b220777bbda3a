/*
 * Builds the tab's controls and passes a change down a chain: a drive change goes through
 * FollowDrive with the directory list, and a directory change rewrites the text box, the job's
 * destination and the note. The note also needs the selection handed over in Start, so directory
 * changes before that leave it alone.
 */
#include "ui/win32/where_page_win32.h"

#include <utility>

#include "engine/run/destination_own_folders.h"
#include "engine/job/keep_days.h"
#include "ui/control_names.h"
#include "ui/win32/control_ids.h"

namespace pelvar {

WherePage::WherePage(JobValues& values, Prompter& prompter, FocusPath& focus)
    : Page(layout::WhereRows()), values_(values), focus_(focus), drive2Failure_(*this, prompter) {}

void WherePage::Create(HWND parent, win32::TabControl& tabs) {
  BeginCreate(parent, tabs);
  Add(ids::Label(2), label2_);
  Add(ids::kText1, text1_);
  Add(ids::kOwnFolderNote, ownFolderNote_);
  Add(ids::kDrive2, drive2_);
  Add(ids::kDir2, dir2_);
  Add(ids::kKeepDaysLabel, keepDaysLabel_);
  Add(ids::kKeepDaysBox, keepDays_);
  Add(ids::kKeepDaysUnit, keepDaysUnit_);
  Add(ids::kRestoreFiles, restoreFiles_);
  EndCreate();
  // Hidden at first, since there is no selection to compare with until Start.
  tabs.ShowPageControl(ownFolderNote_.Handle(), false);
  SetKeepDays(kDefaultKeepDays);

  drive2_.onChange = [this] { FollowDrive(drive2_, dir2_, drive2Failure_); };
  dir2_.onChange = [this] { OnDir2Change(); };
  // FieldFocus: typing would replace the whole text.
  text1_.onFocus = [this](HWND) {
    // Focus is tested when the callback runs, so the text is selected only if the box has the
    // focus at that moment.
    focus_.Got([this] {
      if (text1_.HasFocus()) text1_.SelectAll();
    });
  };
}

// The destination follows the Where tab's directory list; it cannot be typed.
void WherePage::OnDir2Change() {
  text1_.SetText(dir2_.Path());
  // Must come before the note is refreshed, which compares this value and not the box.
  values_.destinationDir = text1_.Text();
  ShowOwnFolderNote();
}

void WherePage::Start(const SelectionView& selection, CaseFold fold) {
  // Only the address is kept: the selection must outlive its use here, and later changes to it are
  // seen at the next ShowOwnFolderNote.
  selection_ = &selection;
  fold_ = std::move(fold);
  ShowOwnFolderNote();
}

void WherePage::ShowOwnFolderNote() {
  if (!selection_ || !tabs_) return;
  tabs_->ShowPageControl(ownFolderNote_.Handle(),
                         SelectionReachesDestination(EntryTexts(*selection_), values_.destinationDir, fold_));
}

void WherePage::SetDestinationDirList(const std::string& path) { dir2_.SetPath(path); }
void WherePage::SetDestinationDrive(const std::string& text) { drive2_.SetDrive(text); }
std::string WherePage::DestinationText() const { return text1_.Text(); }
// Sets the box alone; destinationDir and the note are updated in OnDir2Change.
void WherePage::SetDestinationText(const std::string& text) { text1_.SetText(text); }

int WherePage::KeepDays() const { return KeepDaysFromBox(keepDays_.Text()); }
void WherePage::SetKeepDays(int days) { keepDays_.SetText(std::to_string(days)); }

void WherePage::FocusDestination() {
  tabs_->SetCurrentTab(kTabWhere);
  text1_.Focus();
}

}  // namespace pelvar
