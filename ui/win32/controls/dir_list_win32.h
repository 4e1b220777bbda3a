#pragma once
// The directory list: the path's ancestors from the root down, each indented
// one step more, with an open folder; the current directory, selected; then
// its subdirectories with closed folders. A double click opens an item (an
// ancestor goes up). Each item's text (LB_GETTEXT) is that item's full path,
// e.g. "C:\\", "C:\\Data", "C:\\Data\\Sub"; only the last name is drawn.
#include <vector>

#include "ui/win32/controls/list_box_win32.h"
#include "ui/win32/controls/directory_path_win32.h"

namespace pelvar::win32 {

class DirList : public ListBox {
 public:
  // Starts with no path and empty, so that the first SetPath is always a
  // change and fires onChange (the window's load relies on that).
  bool Create(HWND parent, int id, int x, int y, int w, int h);

  // "C:\\" or "C:\\Data\\Sub": no trailing backslash except for a root; "" before
  // the first SetPath.
  std::string Path() const { return path_; }

  // Goes to `path`. "d:" (or "d: [label]") goes to that drive's current
  // directory, normally its root; a relative path is taken from the current
  // one. Throws NumberedError 68 when the drive is not available, 76 when the
  // directory does not exist; the list is then unchanged. Fires onChange when
  // the path changes.
  void SetPath(const std::string& path);
  // Re-reads the current directory's subdirectories.
  void Refresh();

  // ItemText(index) is the full path of item `index`.
  // The index of the current directory's item.
  int CurrentIndex() const { return static_cast<int>(ancestors_) - 1; }

  // After the path changed (double click, SetPath).
  std::function<void()> onChange;

 protected:
  bool OnCommand(int code) override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnDpiChanged() override;

 private:
  void Fill();
  void OpenItem(int index);
  std::string path_;
  size_t ancestors_ = 0;  // items 0 .. ancestors_-1 are the path and its ancestors
};

}  // namespace pelvar::win32
