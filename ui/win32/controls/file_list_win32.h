#pragma once
// The file list: the plain files of one directory matching *.* (no
// directories, no hidden or system files), sorted, with extended selection.
#include "ui/win32/controls/list_box_win32.h"

namespace pelvar::win32 {

class FileList : public ListBox {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);

  std::string Path() const { return path_; }
  // Lists the files of `path`. Throws NumberedError 76 when the directory does
  // not exist (68 when its drive is not available); the list is then unchanged.
  void SetPath(const std::string& path);
  void Refresh();

  // Items are file names (no path).
  // The current (caret) item, -1 when the list is empty.
  int ListIndex() const;

  // After a double click on an item.
  std::function<void()> onDoubleClick;

 protected:
  bool OnCommand(int code) override;

 private:
  std::string path_;
};

}  // namespace pelvar::win32
