/*
 * Checks the directory, file, drive and selection lists against real directories and drives, from
 * both sides: through the control objects and through the window messages another program could
 * send. Each test builds its controls on the fixture's parent window, so a notification sent to
 * that parent comes back to the control through the host. Changes are counted in onChange, and
 * refused input must raise a numbered error while path, items and count stay as they were. Tests
 * that need files make them under MakeTempDir first, which TearDown removes.
 */
#include <algorithm>
#include <vector>

#include "engine/base/numbered_error.h"
#include "tests/controls/control_fixture.h"
#include "tests/win32/temp_dir_win32.h"
#include "ui/win32/controls/dir_list_win32.h"
#include "ui/win32/controls/drive_list_win32.h"
#include "ui/win32/controls/file_list_win32.h"
#include "ui/win32/controls/label_win32.h"
#include "ui/win32/controls/selection_list_win32.h"

namespace pelvar::win32::testing {

namespace {

using ListTest = ControlTest;

// Gives 0 when the action throws nothing, so a case expecting a number also fails if the call
// succeeds. Exceptions of another type pass through to the test framework.
int ErrorNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const NumberedError& e) {
    return e.Number();
  }
  return 0;
}

// A drive letter that no drive has, lower case.
char MissingDrive() {
  // One bit for each letter, bit 0 being A. The search runs from Z down to D, so with C and D
  // present (bits 2 and 3) it gives 'z' at once.
  DWORD drives = GetLogicalDrives();
  for (int i = 25; i >= 3; --i) {
    if ((drives & (1u << i)) == 0) return static_cast<char>('a' + i);
  }
  // D to Z are all taken.
  return 0;
}

// Asks the window itself and not the control object, so the two can be compared. LB_GETTEXT is
// told no buffer size: items must be shorter than the 520 bytes given here.
std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char buffer[MAX_PATH * 2] = "";
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    items.push_back(buffer);
  }
  return items;
}

TEST_F(ListTest, DirListShowsAncestorsThenSubdirectories) {
  std::string root = MakeTempDir();
  CreateDirectoryA((root + "\\Data").c_str(), nullptr);
  // beta is made before Alpha, so a list in order of creation would fail the comparison below.
  CreateDirectoryA((root + "\\Data\\beta").c_str(), nullptr);
  CreateDirectoryA((root + "\\Data\\Alpha").c_str(), nullptr);
  WriteFile(root + "\\Data\\file.txt");

  DirList dirs;
  ASSERT_TRUE(dirs.Create(parent_, 601, 10, 10, 200, 200));
  EXPECT_EQ(dirs.Path(), "");
  EXPECT_EQ(dirs.Count(), 0);
  int changes = 0;
  dirs.onChange = [&] { ++changes; };
  // The first path is always a change, also C:\\.
  dirs.SetPath("C:\\");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dirs.Path(), "C:\\");
  EXPECT_EQ(dirs.ItemText(0), "C:\\");
  changes = 0;

  // Trailing backslash and letter case as typed do not matter.
  dirs.SetPath(root + "\\DATA\\");
  std::string data = root + "\\Data";
  EXPECT_EQ(dirs.Path(), data);
  EXPECT_EQ(changes, 1);

  // The chain runs from the drive root down to the directory itself. For C:\Temp\p\Data it would
  // have four entries: the open directory is item 3, selected, and its first subdirectory item 4.
  // file.txt must not appear.
  std::vector<std::string> expected = PathChain(data);
  size_t ancestors = expected.size();
  expected.push_back(data + "\\Alpha");
  expected.push_back(data + "\\beta");
  EXPECT_EQ(ListItems(dirs.Handle()), expected);
  EXPECT_EQ(SendMessageA(dirs.Handle(), LB_GETCURSEL, 0, 0), static_cast<LRESULT>(ancestors - 1));

  // A double click on a subdirectory opens it; on an ancestor goes up.
  SendMessageA(dirs.Handle(), LB_SETCURSEL, ancestors, 0);  // Alpha
  // LB_SETCURSEL notifies nobody, so the test sends the parent the message a real double click
  // would cause.
  SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(601, LBN_DBLCLK), reinterpret_cast<LPARAM>(dirs.Handle()));
  EXPECT_EQ(dirs.Path(), data + "\\Alpha");
  SendMessageA(dirs.Handle(), LB_SETCURSEL, 0, 0);
  SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(601, LBN_DBLCLK), reinterpret_cast<LPARAM>(dirs.Handle()));
  EXPECT_EQ(dirs.Path(), data.substr(0, 3));
  // Data, Alpha and the drive root, one report each.
  EXPECT_EQ(changes, 3);
}

TEST_F(ListTest, DirListRefusesMissingDirectoriesAndDrives) {
  std::string root = MakeTempDir();
  WriteFile(root + "\\plain.txt");
  DirList dirs;
  ASSERT_TRUE(dirs.Create(parent_, 602, 10, 10, 200, 200));
  // Set before the counter is attached, so that the count stays 0 unless a refused path is
  // reported.
  dirs.SetPath(root);
  int changes = 0;
  dirs.onChange = [&] { ++changes; };
  char missing = MissingDrive();
  ASSERT_NE(missing, 0);
  struct Case {
    std::string path;
    int number;
  };
  // The number tells which part failed: 76 when the drive exists but the path is no directory on
  // it, 68 when the drive itself is missing, with or without a path behind it.
  const Case cases[] = {
      {root + "\\nowhere", 76},
      {root + "\\plain.txt", 76},  // a file is no directory
      {root + "\\*", 76},
      {std::string(1, missing) + ":", 68},
      {std::string(1, missing) + ":\\Data", 68},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumber([&] { dirs.SetPath(c.path); }), c.number) << c.path;
    // A refused path leaves the former one in place.
    EXPECT_EQ(dirs.Path(), root) << c.path;
  }
  EXPECT_EQ(changes, 0);
  // Just a drive: that drive's current directory, the root here.
  dirs.SetPath("c:");
  EXPECT_EQ(dirs.Path(), "C:\\");
  // Text after the drive letter is ignored, so an item of the drive list can be passed on as it
  // is.
  dirs.SetPath("c: [system]");
  EXPECT_EQ(dirs.Path(), "C:\\");
}

TEST_F(ListTest, FileListLeavesOutDirectoriesHiddenAndSystemFiles) {
  std::string root = MakeTempDir();
  for (const char* name : {"b.txt", "A.doc", "hidden.txt", "system.txt", "noext"}) {
    WriteFile(root + "\\" + name);
  }
  CreateDirectoryA((root + "\\sub").c_str(), nullptr);
  SetFileAttributesA((root + "\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesA((root + "\\system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
  // The attributes are read back because a file system may accept the call and yet not store them.
  if ((GetFileAttributesA((root + "\\hidden.txt").c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0 ||
      (GetFileAttributesA((root + "\\system.txt").c_str()) & FILE_ATTRIBUTE_SYSTEM) == 0) {
    GTEST_SKIP() << "this file system keeps no hidden or system attribute";
  }
  FileList files;
  ASSERT_TRUE(files.Create(parent_, 701, 10, 10, 200, 200));
  files.SetPath(root);
  // Sorted by name, though b.txt was written first; the subdirectory is left out along with the
  // hidden and the system file.
  EXPECT_EQ(ListItems(files.Handle()), (std::vector<std::string>{"A.doc", "b.txt", "noext"}));
  EXPECT_EQ(files.Count(), 3);
  EXPECT_EQ(files.ItemText(1), "b.txt");

  // Extended selection, read the way the window reads it.
  files.SetSelected(0, true);
  files.SetSelected(2, true);
  EXPECT_TRUE(files.Selected(0));
  EXPECT_FALSE(files.Selected(1));
  EXPECT_TRUE(files.Selected(2));
  // In an extended selection the caret is separate from the selected items: ListIndex follows it
  // to item 1, which is not selected.
  SendMessageA(files.Handle(), LB_SETCARETINDEX, 1, FALSE);
  EXPECT_EQ(files.ListIndex(), 1);

  int doubles = 0;
  files.onDoubleClick = [&] { ++doubles; };
  SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(701, LBN_DBLCLK), reinterpret_cast<LPARAM>(files.Handle()));
  EXPECT_EQ(doubles, 1);

  // The failed call must not empty the list, so the three files are still there.
  EXPECT_EQ(ErrorNumber([&] { files.SetPath(root + "\\gone"); }), 76);
  EXPECT_EQ(files.Path(), root);
  EXPECT_EQ(files.Count(), 3);
}

TEST_F(ListTest, DriveListRefusesAnUnavailableDriveAndKeepsItsChoice) {
  DriveList drives;
  ASSERT_TRUE(drives.Create(parent_, 801, 10, 10, 200, 24));
  EXPECT_EQ(drives.Drive(), "c:");
  int changes = 0;
  drives.onChange = [&] { ++changes; };
  char missing = MissingDrive();
  // Two kinds of refusal: 68 for a letter without a drive, 5 for a text without any letter.
  // Neither may be reported as a change.
  EXPECT_EQ(ErrorNumber([&] { drives.SetDrive(std::string(1, missing) + ":"); }), 68);
  EXPECT_EQ(ErrorNumber([&] { drives.SetDrive(""); }), 5);
  EXPECT_EQ(drives.Drive(), "c:");
  EXPECT_EQ(changes, 0);
  drives.SetDrive("C: [whatever]");  // unchanged: no report
  EXPECT_EQ(changes, 0);

  // A pick from outside (the way a user's pick ends) is reported.
  int count = static_cast<int>(SendMessageA(drives.Handle(), CB_GETCOUNT, 0, 0));
  ASSERT_GE(count, 1);
  int index = static_cast<int>(SendMessageA(drives.Handle(), CB_GETCURSEL, 0, 0));
  // Needs a second drive, so this part is passed over on a machine with just one.
  if (count > 1) {
    // Picks an item other than the current one. Windows sends no CBN_SELCHANGE for CB_SETCURSEL,
    // so the report has to come from the control's own handling of the message.
    SendMessageA(drives.Handle(), CB_SETCURSEL, index == 0 ? 1 : 0, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_NE(drives.Drive(), "c:");
    // A letter without its colon will do, and a change made by the program is reported like a
    // pick.
    drives.SetDrive("c");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(drives.Drive(), "c:");
  }
  char item[64] = "";
  SendMessageA(drives.Handle(), CB_GETLBTEXT, SendMessageA(drives.Handle(), CB_GETCURSEL, 0, 0),
               reinterpret_cast<LPARAM>(item));
  // The drive is c: again on either path. More text may follow the letter, so two characters are
  // compared.
  EXPECT_EQ(std::string(item).substr(0, 2), "c:");
  EXPECT_EQ(drives.ItemText(), item);
}

TEST_F(ListTest, SelectionListSortsAndReportsFocus) {
  SelectionList list;
  ASSERT_TRUE(list.Create(parent_, 901, 10, 10, 300, 100));
  DirList other;
  ASSERT_TRUE(other.Create(parent_, 902, 10, 120, 200, 100));
  list.Add("C:\\b\\*.*");
  list.Add("C:\\a.txt");
  list.Add("C:\\B\\c.txt");
  EXPECT_EQ(SendMessageA(list.Handle(), LB_GETCOUNT, 0, 0), 3);
  // Letter case does not count in the order. By bytes 'B' comes before 'a', and C:\B\c.txt would
  // be first; here it is last, since '*' sorts before 'c' once the two directories compare equal.
  EXPECT_EQ(list.ItemText(0), "C:\\a.txt");
  EXPECT_EQ(list.ItemText(1), "C:\\b\\*.*");
  EXPECT_EQ(list.ItemText(2), "C:\\B\\c.txt");
  list.SetSelected(2, true);
  EXPECT_TRUE(list.Selected(2));
  EXPECT_FALSE(list.Selected(0));
  list.Remove(1);
  EXPECT_EQ(ListItems(list.Handle()), (std::vector<std::string>{"C:\\a.txt", "C:\\B\\c.txt"}));

  bool has_focus = false;
  list.onFocus = [&](HWND) { has_focus = true; };
  list.onFocusLost = [&](HWND) { has_focus = false; };
  SetForegroundWindow(parent_);
  list.Focus();
  EXPECT_TRUE(has_focus);
  other.Focus();
  // The loss is checked after the queue has run, because the report may be posted instead of sent
  // at once.
  Pump();
  EXPECT_FALSE(has_focus);
}

// Names beyond the ANSI code page, in the lists' own enumeration and in the
// texts the window reads back: each as it is spelt (the program's UTF-8).
TEST_F(ListTest, NamesBeyondTheCodePageShowAndReadBackAsSpelt) {
  const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";                  // 日本
  const std::string greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD";  // Ελλην
  const std::string photo = "\xE5\x86\x99\xE7\x9C\x9F.txt";              // 写真.txt
  const std::string emoji = "\xF0\x9F\x98\x80.txt";
  std::string root = MakeTempDir();
  // CreateDirectoryA takes its bytes in the process's ANSI code page, which may not be UTF-8, so
  // these names go through the shared helpers.
  pelvar::testing::MakeDir(root + "\\" + nihon);
  pelvar::testing::MakeDir(root + "\\" + greek);
  for (const std::string& name : {photo, emoji, std::string("plain.txt")})
    ASSERT_TRUE(pelvar::testing::WriteBytes(root + "\\" + nihon + "\\" + name, "x"));

  DirList dirs;
  ASSERT_TRUE(dirs.Create(parent_, 611, 10, 10, 200, 200));
  dirs.SetPath(root);
  std::vector<std::string> items;
  for (int i = 0; i < dirs.Count(); ++i) items.push_back(dirs.ItemText(i));
  // Looked up by name, not by position: the order of names in different scripts is not what is
  // tested.
  EXPECT_NE(std::find(items.begin(), items.end(), root + "\\" + nihon), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), root + "\\" + greek), items.end());
  dirs.SetPath(root + "\\" + nihon);
  EXPECT_EQ(dirs.Path(), root + "\\" + nihon);

  FileList files;
  ASSERT_TRUE(files.Create(parent_, 711, 10, 10, 200, 200));
  files.SetPath(dirs.Path());
  std::vector<std::string> names;
  for (int i = 0; i < files.Count(); ++i) names.push_back(files.ItemText(i));
  // Both sides are sorted by bytes, which gives plain.txt (0x70), then photo (0xE5), then emoji
  // (0xF0), so the list's own order does not matter.
  std::sort(names.begin(), names.end());
  std::vector<std::string> want = {emoji, photo, "plain.txt"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(names, want);

  SelectionList list;
  ASSERT_TRUE(list.Create(parent_, 911, 10, 10, 300, 100));
  // A full path with both names in it must come back byte for byte from the selection list and
  // from the label's window.
  const std::string entry = root + "\\" + nihon + "\\" + photo;
  list.Add(entry);
  EXPECT_EQ(list.ItemText(0), entry);

  Label label;
  ASSERT_TRUE(label.Create(parent_, 811, 10, 10, 300, 20, "", LabelStyle{}));
  label.SetText(entry);
  EXPECT_EQ(label.WindowText(), entry);
}

}  // namespace
}  // namespace pelvar::win32::testing
