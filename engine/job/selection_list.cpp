#include "engine/job/selection_list.h"

#include <cctype>

#include "engine/base/numbered_error.h"

namespace pelvar {

bool SelectionLess(const std::string& a, const std::string& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int x = std::tolower(static_cast<unsigned char>(a[i]));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

namespace {
constexpr const char* kAllFiles = "*.*";

// Busy pointer for the length of one operation, however it ends.
class BusyPointer {
 public:
  explicit BusyPointer(RunView& view) : view_(view) { view_.SetBusyPointer(true); }
  ~BusyPointer() { view_.SetBusyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  RunView& view_;
};
}  // namespace

SelectionList::SelectionList(FileSystem& fs, Prompter& prompter, SelectionView& view,
                             RunView& window)
    : fs_(fs), prompter_(prompter), view_(view), window_(window) {}

bool SelectionList::IsOnList(const std::string& text) {
  for (const ListItem& entry : view_.Entries())
    if (entry.text == text) return true;
  return false;
}

std::string SelectionList::DirWithBackslash() {
  std::string path = view_.DirPath();
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

void SelectionList::WarnOrAdd(const std::string& candidate) {
  if (IsOnList(candidate))
    prompter_.Show(std::string("This item is already on the list:") + "\n\n" + candidate,
                   Icon::kExclamation, Buttons::kOk);
  else
    view_.AddEntry(candidate);
}

void SelectionList::ShowFailure(int number, const std::string& description) {
  prompter_.Show(std::to_string(number) + "\n" + description, Icon::kCritical, Buttons::kOk);
}

void SelectionList::AddFiles() {
  BusyPointer busy(window_);
  try {
    std::string dir = DirWithBackslash();
    std::vector<ListItem> files = view_.FileItems();
    int selected = 0;
    int onlySelected = -1;
    for (size_t i = 0; i < files.size() && selected <= 1; ++i)
      if (files[i].selected) ++selected, onlySelected = static_cast<int>(i);
    if (selected == 0) return;
    if (selected == 1) {
      // The current item is the one the user picked last; without one, the selected item.
      int current = view_.CurrentFileIndex();
      if (current < 0 || current >= static_cast<int>(files.size())) current = onlySelected;
      WarnOrAdd(dir + files[current].text);
      return;
    }
    for (const ListItem& file : files)
      if (file.selected) WarnOrAdd(dir + file.text);
  } catch (const NumberedError& e) {
    ShowFailure(e.Number(), e.Description());
  }
}

void SelectionList::AddDirectory(bool withSubdirs) {
  BusyPointer busy(window_);
  try {
    std::string dir = DirWithBackslash();
    if (withSubdirs) {
      WalkSubdirs(dir);
      for (const std::string& found : foundDirs_) WarnOrAdd(found + "\\" + kAllFiles);
      foundDirs_.clear();
    }
    std::string candidate = dir + kAllFiles;
    if (view_.Entries().empty())
      view_.AddEntry(candidate);
    else
      WarnOrAdd(candidate);
  } catch (const NumberedError& e) {
    ShowFailure(e.Number(), e.Description());
  }
  // Every walk starts from an empty collection.
  foundDirs_.clear();
}

void SelectionList::WalkSubdirs(const std::string& start) {
  // A drive root ("C:\") is never walked.
  if (start.size() < 4) return;
  std::string path = start;
  if (path.back() != '\\') {
    foundDirs_.push_back(path);
    path += '\\';
  }
  for (const std::string& name : fs_.List(path + kAllFiles, ListFilter::kFilesAndDirectories)) {
    if (name == "." || name == "..") continue;
    // One name that fails is reported and the walk goes on with the others.
    try {
      // Only a directory with no other attribute bit is collected and entered.
      if (fs_.GetAttributes(path + name) == kDirectory) WalkSubdirs(path + name);
    } catch (const NumberedError& e) {
      ShowFailure(e.Number(), e.Description() + "\n\n" + path + name);
    }
  }
}

void SelectionList::ExcludeSelected() {
  try {
    std::vector<ListItem> entries = view_.Entries();
    // From the last index down, so the indexes still to visit do not move.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i)
      if (entries[i].selected) view_.RemoveEntry(i);
  } catch (const NumberedError& e) {
    ShowFailure(e.Number(), e.Description());
  }
}

}  // namespace pelvar
