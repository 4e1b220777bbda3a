#pragma once
// The Where tab: the destination box, which follows the drive and directory
// lists beside it and cannot be typed into, and under it the note shown
// while the destination is one of the selection's folders.
#include "engine/job/job_values.h"
#include "engine/job/job_views.h"
#include "engine/base/platform.h"
#include "engine/run/destination_names.h"
#include "ui/drive_change.h"
#include "ui/win32/focus_path_win32.h"
#include "ui/win32/page_win32.h"

namespace pelvar {

class WherePage : public Page, public DestinationView, private DriveListView {
 public:
  WherePage(JobValues& values, Prompter& prompter, FocusPath& focus);

  void Create(HWND parent, win32::TabControl& tabs);
  // The load step: Dir2 at C:\, which puts C:\ into Text1 and DestinationDir.
  void Load() { StartAtDriveC(dir2_); }
  // The note follows `selection`, its folders compared by `fold`, from now on.
  void Start(const SelectionView& selection, CaseFold fold);
  // Shows or hides the note for the destination and the selection as they
  // are now: after the destination changed, and whenever the tab is shown
  // (the selection changes only on the What tab).
  void ShowOwnFolderNote();

  // DestinationView
  void SetDestinationDirList(const std::string& path) override;
  void SetDestinationDrive(const std::string& text) override;
  std::string DestinationText() const override;
  void SetDestinationText(const std::string& text) override;
  // Shows the Where tab first.
  void FocusDestination() override;
  // Kept copies.
  int KeepDays() const override;
  void SetKeepDays(int days) override;

  // "&Restore files...": opens the restore window.
  win32::PowerButton& RestoreFilesButton() { return restoreFiles_; }

 private:
  // Drive2 as its change failure sees it.
  void SetDrive(const std::string& drive) override { drive2_.SetDrive(drive); }
  void OnDir2Change();

  JobValues& values_;
  FocusPath& focus_;
  DriveChangeFailure drive2Failure_;
  win32::Label label2_;
  win32::TextBox text1_;
  win32::Label ownFolderNote_;
  const SelectionView* selection_ = nullptr;
  CaseFold fold_;
  win32::DriveList drive2_;
  win32::DirList dir2_;
  win32::PowerButton restoreFiles_;
  // Kept copies: "Keep replaced copies for [30] days".
  win32::Label keepDaysLabel_;
  win32::NumberBox keepDays_;
  win32::Label keepDaysUnit_;
};

}  // namespace pelvar
