// The Where tab's note under the destination box: shown while the
// destination is one of the selection's folders (or holds one), hidden
// otherwise, and following the destination and the selection as they change.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32/form1_fixture_win32.h"
#include "ui/control_names.h"

namespace pelvar {
namespace {

class OwnFolderNoteTest : public Form1Test {
 protected:
  bool NoteShown() {
    Pump();
    return IsWindowVisible(Control(ids::kOwnFolderNote)) != FALSE;
  }
  // The selection is edited on the What tab, as the user does.
  void OnWhatTab(const std::function<void()>& edit) {
    form_->ShowTab(kTabWhat);
    edit();
    form_->ShowTab(kTabWhere);
  }
};

TEST_F(OwnFolderNoteTest, FollowsTheDestinationAndTheSelection) {
  HWND note = Control(ids::kOwnFolderNote);
  ASSERT_NE(note, nullptr);
  char text[256] = "";
  GetWindowTextA(note, text, sizeof text);
  EXPECT_STREQ(text, "This folder is part of the selection; its own files are left out of every backup.");
  SelectionView& selection = form_->Views().selection;
  DestinationView& destination = form_->Views().destination;

  form_->ShowTab(kTabWhere);
  EXPECT_FALSE(NoteShown()) << "a first start: no destination, no selection";
  OnWhatTab([&] { selection.AddEntry("C:\\windows\\*.*"); });
  EXPECT_FALSE(NoteShown()) << "still no destination";

  // A destination inside the selection's folder holds none of its files.
  destination.SetDestinationDirList("C:\\windows\\system32");
  EXPECT_FALSE(NoteShown());
  destination.SetDestinationDirList("C:\\WINDOWS");
  EXPECT_TRUE(NoteShown()) << "the selection's own folder";
  // A drive's root holds only its own files, not the drive's folders.
  destination.SetDestinationDirList("C:\\");
  EXPECT_FALSE(NoteShown());
  destination.SetDestinationDirList("C:\\windows");
  EXPECT_TRUE(NoteShown());
  form_->ShowTab(kTabWhen);
  EXPECT_FALSE(NoteShown()) << "on the Where tab only";
  form_->ShowTab(kTabWhere);
  EXPECT_TRUE(NoteShown());

  OnWhatTab([&] { selection.RemoveEntry(0); });
  EXPECT_FALSE(NoteShown());
  // A single file inside the destination is a part of the selection there too.
  OnWhatTab([&] { selection.AddEntry("C:\\windows\\win.ini"); });
  EXPECT_TRUE(NoteShown());
  EXPECT_EQ(EntryTexts(selection), std::vector<std::string>{"C:\\windows\\win.ini"}) << "the list as made";
}

}  // namespace
}  // namespace pelvar
