#pragma once
// The file list: the plain files of one directory matching *.* (no
// directories, no hidden or system files), sorted, with extended selection.
#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class FileList : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);

  std::string Path() const { return path_; }
  // Lists the files of `path`. Throws NumberedError 76 when the directory does
  // not exist (68 when its drive is not available); the list is then unchanged.
  void SetPath(const std::string& path);
  void Refresh();

  int Count() const;
  // The file name of item `index` (no path).
  std::string ItemText(int index) const;
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  // The current (caret) item, -1 when the list is empty.
  int ListIndex() const;

  // After a double click on an item.
  std::function<void()> onDoubleClick;
  // After the selection changed by the user.
  std::function<void()> onChange;

 protected:
  bool OnCommand(int code) override;

 private:
  std::string path_;
};

}  // namespace pelvar::win32
