// Form1's What tab as the selection operations see it.
#include "ui/win32/form1_win32.h"

namespace pelvar {

// Serves the selection operations straight from the What tab's controls; both lists are returned
// as copies in control order, so a position there is the control's index.
std::string Form1::DirPath() { return dir1_.Path(); }

std::vector<ListItem> Form1::FileItems() {
  std::vector<ListItem> items;
  const int count = file1_.Count();
  for (int i = 0; i < count; ++i) items.push_back({file1_.ItemText(i), file1_.Selected(i)});
  return items;
}

int Form1::CurrentFileIndex() { return file1_.ListIndex(); }

std::vector<ListItem> Form1::Entries() {
  std::vector<ListItem> items;
  const int count = list1_.Count();
  for (int i = 0; i < count; ++i) items.push_back({list1_.Item(i), list1_.Selected(i)});
  return items;
}

void Form1::AddEntry(const std::string& entry) { list1_.Add(entry); }
// Takes an index as in Entries(); a copy fetched earlier no longer matches afterwards.
void Form1::RemoveEntry(int index) { list1_.Remove(index); }

}  // namespace pelvar
