#pragma once
// What the selection operations drive on the What tab: the directory list
// Dir1, the file list File1 and the sorted selection list List1.
#include <string>
#include <vector>

namespace pelvar {

struct ListItem {
  std::string text;
  bool selected = false;
};

class SelectionView {
 public:
  virtual ~SelectionView() = default;

  // Dir1's path, as the list shows it ("C:\" or "C:\Docs").
  virtual std::string DirPath() = 0;

  // File1's items (names, not paths) in list order with their selection.
  virtual std::vector<ListItem> FileItems() = 0;
  // Index of File1's current item, -1 when there is none.
  virtual int CurrentFileIndex() = 0;

  // List1's entries in list order with their selection.
  virtual std::vector<ListItem> Entries() = 0;
  // Adds an entry; the sorted list control puts it in its place.
  virtual void AddEntry(const std::string& entry) = 0;
  virtual void RemoveEntry(int index) = 0;

  // Hourglass on or normal pointer back.
  virtual void SetBusyPointer(bool busy) = 0;
};

}  // namespace pelvar
