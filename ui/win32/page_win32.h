#pragma once
// What the five tab pages share: the page's layout rows and the controls made
// from them, shown only while the page's tab is current.
#include <algorithm>
#include <vector>

#include "engine/base/numbered_error.h"
#include "ui/drive_change.h"
#include "ui/win32/layout_win32.h"

namespace pelvar {

class Page {
 public:
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  virtual ~Page() = default;

  // The page's rows, in stacking order.
  const std::vector<layout::Row>& Rows() const { return rows_; }
  // Every control of the page with its row.
  const std::vector<layout::Placed>& Placed() const { return placed_; }

  // Places every control of the page again at `dpi` (the window moved to a
  // monitor of another DPI); the controls keep their state.
  void Relayout(int dpi) {
    dpi_ = dpi;
    for (const layout::Placed& p : placed_) layout::Place(p, dpi);
    Arrange();
  }

 protected:
  explicit Page(const std::vector<layout::Row>& rows) : rows_(rows) {}

  // The page is made at the tab control's DPI.
  void BeginCreate(HWND parent, win32::TabControl& tabs) {
    parent_ = parent;
    tabs_ = &tabs;
    dpi_ = tabs.Dpi();
  }
  // Makes `control` from the row with its id and puts it on the row's tab.
  template <typename C>
  void Add(int id, C& control) {
    const auto row = std::find_if(rows_.begin(), rows_.end(), [id](const layout::Row& r) { return r.id == id; });
    if (row == rows_.end() || !layout::Create(parent_, *row, control, dpi_)) return;
    if (row->tab != layout::kOnWindow) tabs_->AddPageControl(row->tab, control.Handle());
    placed_.push_back({&*row, &control});
  }
  // Stacks the page's controls in the order of its rows.
  void EndCreate() {
    std::sort(placed_.begin(), placed_.end(),
              [](const layout::Placed& a, const layout::Placed& b) { return a.row < b.row; });
    layout::Stack(placed_);
    Arrange();
  }
  // What the page places beyond its rows, after they were placed at dpi_.
  virtual void Arrange() {}

  // The load step starts a directory list at C:\; without a drive C it
  // stays where it started.
  static void StartAtDriveC(win32::DirList& dir) {
    try {
      dir.SetPath("C:\\");
    } catch (const NumberedError&) {
    }
  }

  // A drive list's change: its directory list goes to the chosen drive.
  static void FollowDrive(const win32::DriveList& drive, win32::DirList& dir,
                          DriveChangeFailure& failure) {
    try {
      dir.SetPath(drive.Drive());
    } catch (const NumberedError& e) {
      failure.OnFailed(e);
    }
  }

  HWND parent_ = nullptr;
  win32::TabControl* tabs_ = nullptr;
  int dpi_ = scale::kDesignDpi;

 private:
  const std::vector<layout::Row>& rows_;
  std::vector<layout::Placed> placed_;
};

}  // namespace pelvar
