#pragma once
// The What tab's lists: Dir1's path, File1's items and the sorted List1.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/job/selection_list.h"
#include "engine/job/job_views.h"

namespace pelvar::fakes {

class FakeSelectionView : public SelectionView {
 public:
  std::string dirPath = "C:\\";
  std::vector<ListItem> files;
  int currentFile = -1;
  std::vector<ListItem> entries;  // kept in the list control's order
  // When >= 0, the removal with this number (0 = first) fails with `removeFailure`.
  int failRemovalAt = -1;
  int removeFailure = 0;
  int removals = 0;

  // Fills List1 through its sorted placement; `selected` marks entries to select.
  void SetEntries(const std::vector<std::string>& texts) {
    entries.clear();
    for (const auto& t : texts) AddEntry(t);
  }
  void Select(const std::string& text) {
    for (auto& e : entries)
      if (e.text == text) e.selected = true;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
  }

  std::string DirPath() const override { return dirPath; }
  std::vector<ListItem> FileItems() const override { return files; }
  int CurrentFileIndex() const override { return currentFile; }
  std::vector<ListItem> Entries() const override { return entries; }
  void AddEntry(const std::string& entry) override {
    auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                               [](const std::string& e, const ListItem& item) {
                                 return SelectionLess(e, item.text);
                               });
    entries.insert(at, ListItem{entry, false});
  }
  void RemoveEntry(int index) override {
    if (removals++ == failRemovalAt) throw NumberedError(removeFailure);
    entries.erase(entries.begin() + index);
  }
};

}  // namespace pelvar::fakes
