#pragma once
// The five-tab control (SysTabControl32), all tabs in one row of equal width.
// Page controls are siblings placed over the tab control; switching the tab
// shows only the current page's controls. TCM_SETCURSEL (from the program or
// from outside) and a user click both switch the pages and fire onChange.
#include <vector>

#include "ui/win32/controls/synced_control_win32.h"

namespace pelvar::win32 {

class TabControl : public SyncedControl {
 public:
  TabControl();
  bool Create(HWND parent, int id, int x, int y, int w, int h);

  // Appends a tab; returns its index.
  int AddTab(const std::string& caption);
  int TabCount() const;

  // `control` is shown only while tab `tab_index` is current.
  void AddPageControl(int tab_index, HWND control);
  // While `shown` is false, a page control stays hidden on its own tab too
  // (a note that applies only now and then).
  void ShowPageControl(HWND control, bool shown);

  // The current tab (TCM_GETCURSEL), -1 when none.
  int CurrentTab() const;
  // Switches to tab `index`; fires onChange when the tab changes.
  void SetCurrentTab(int index);

  // After the current tab changed (user or program).
  std::function<void()> onChange;

 protected:
  bool OnNotify(const NMHDR& header, LRESULT& result) override;
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnDpiChanged() override { FitTabWidths(); }

 private:
  void Sync() override;
  void ShowPages();
  void FitTabWidths();
  void PaintPage();

  struct Page {
    int tab;
    HWND control;
    bool held = false;  // hidden on its own tab too
  };
  std::vector<Page> pages_;
  int current_ = -1;
  int rowHeight_ = 0;      // the tab row at rowHeightDpi_
  int rowHeightDpi_ = 96;
};

}  // namespace pelvar::win32
