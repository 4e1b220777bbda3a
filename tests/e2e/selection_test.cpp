// The What and Where tabs and "&Save and minimize" as a user works them, on a
// first start: directory lists from C:\, entries added and excluded, the
// destination chosen, validation, and the file the save leaves on disk.
#include <algorithm>

#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

// Drives the window through real clicks and keys, starting without a stored job, and checks the
// selection list, the destination box and the settings file that a save writes. Each test opens
// folders in a directory list, presses a button, and waits for the control to show the result
// before the next step, because the program runs in its own process and reacts later. Lists are
// compared through sorted copies, so their order does not count but duplicates do. A save that is
// refused must name the problem, switch to the tab concerned and leave no file.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class SelectionTest : public AppTest {
 protected:
  // The tree has to exist before the program starts, so that its directory lists can find it. Docs
  // has two levels below it and sel has a file beside Docs, which lets the tests tell a recursive
  // add from a plain one.
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(MakeTree(kRoot, {{"sel\\Docs\\A\\X\\x.txt", "x"},
                                 {"sel\\Docs\\A\\a.txt", "a"},
                                 {"sel\\Docs\\B\\b.txt", "b"},
                                 {"sel\\Docs\\d.txt", "d"},
                                 {"sel\\one.txt", "1"},
                                 {"dst\\", ""}}));
    ASSERT_NO_FATAL_FAILURE(StartApp());
    ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000));
  }
  // Opens C:\<path components> in a directory list by double clicks, from C:\.
  void Open(int dir_list, const std::vector<std::string>& names) {
    // Each name is looked up in the list as the previous step left it, so the order is from the
    // outside in. A failed ASSERT returns from this helper only; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    for (const std::string& n : names) {
      ASSERT_TRUE(app_.OpenDirItem(dir_list, n))
          << "no item \"" << n << "\" in directory list " << dir_list << "; it shows:\n"
          << Join(app_.ListItems(dir_list));
    }
  }
  static std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += "  [" + x + "]\n";
    return s;
  }
  // Polls for up to 5 seconds, as the list is filled by another process. On a timeout it reads the
  // list once more for the message, so the items printed are those present after the wait.
  testing::AssertionResult ListBecomes(const std::vector<std::string>& want) {
    if (WaitUntil([&] { return Sorted(app_.ListItems(ids::kList1)) == Sorted(want); }, 5000))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "selection list:\n" << Join(app_.ListItems(ids::kList1))
                                       << "expected:\n" << Join(want);
  }
};

// The tests use these by index: 0 is Docs, 1 is A, 2 is A\X and 3 is B. Reordering them changes
// which entries get excluded.
const std::vector<std::string> kDocsTree = {
    "C:\\e2e\\sel\\Docs\\*.*", "C:\\e2e\\sel\\Docs\\A\\*.*", "C:\\e2e\\sel\\Docs\\A\\X\\*.*",
    "C:\\e2e\\sel\\Docs\\B\\*.*"};

TEST_F(SelectionTest, DirectoryWithSubdirsIsAddedThenExcludedAndWarnsOnDuplicates) {
  ASSERT_TRUE(app_.SelectTab(1)) << "What tab not reached";
  ASSERT_NO_FATAL_FAILURE(Open(ids::kDir1, {"e2e", "sel", "Docs"}));
  ASSERT_TRUE(WaitUntil([&] { return app_.ListFind(ids::kFile1, "d.txt") >= 0; }, 3000))
      << "the file list does not follow the directory list:\n" << Join(app_.ListItems(ids::kFile1));
  ASSERT_TRUE(app_.Checked(ids::kCheckBox3)) << "Include Subdirs";
  app_.Click(ids::kCommand4);
  ASSERT_TRUE(ListBecomes(kDocsTree));
  EXPECT_TRUE(NoBox(300));

  // Exclude two entries picked with a click and a Ctrl+click.
  std::vector<std::string> items = app_.ListItems(ids::kList1);
  // Captures items by reference, so it searches whatever was last assigned to it; refresh items
  // after the list changes, or the index belongs to an older list. An entry that is missing gives
  // items.size(), one past the last row.
  auto index_of = [&](const std::string& s) {
    return static_cast<int>(std::find(items.begin(), items.end(), s) - items.begin());
  };
  app_.ClickListItem(ids::kList1, index_of(kDocsTree[2]));
  app_.ClickListItem(ids::kList1, index_of(kDocsTree[3]), MK_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return app_.ListSelection(ids::kList1).size() == 2; }, 3000))
      << "Ctrl+click did not select two entries";
  app_.Click(ids::kCommand1);
  ASSERT_TRUE(ListBecomes({kDocsTree[0], kDocsTree[1]}));

  // Adding again warns for each entry already there (A, then Docs itself), adds the rest.
  app_.Click(ids::kCommand4);
  EXPECT_TRUE(AnswerBox("This item is already on the list:\n\n" + kDocsTree[1], IDOK));
  EXPECT_TRUE(AnswerBox("This item is already on the list:\n\n" + kDocsTree[0], IDOK));
  EXPECT_TRUE(NoBox(500));
  ASSERT_TRUE(ListBecomes(kDocsTree));

  // Delete in the list works as Exclude.
  items = app_.ListItems(ids::kList1);
  app_.ClickListItem(ids::kList1, index_of(kDocsTree[1]));
  ASSERT_TRUE(WaitUntil([&] { return app_.Focused(ids::kList1); }, 3000));
  app_.Key(ids::kList1, VK_DELETE);
  // Only A goes: its subfolder entry A\X stays, since removing an entry does not take along the
  // entries below it.
  EXPECT_TRUE(ListBecomes({kDocsTree[0], kDocsTree[2], kDocsTree[3]}));
}

TEST_F(SelectionTest, WhereTabDirectoryListSetsTheDestination) {
  ASSERT_TRUE(app_.SelectTab(2)) << "Where tab not reached";
  EXPECT_EQ(app_.Text(ids::kText1), "");
  ASSERT_NO_FATAL_FAILURE(Open(ids::kDir2, {"e2e"}));
  EXPECT_TRUE(WaitUntil([&] { return app_.Text(ids::kText1) == "C:\\e2e"; }, 3000))
      << "destination box: " << app_.Text(ids::kText1);
  // The list already stands in C:\e2e, so only the next component is opened.
  ASSERT_NO_FATAL_FAILURE(Open(ids::kDir2, {"dst"}));
  EXPECT_TRUE(WaitUntil([&] { return app_.Text(ids::kText1) == "C:\\e2e\\dst"; }, 3000))
      << "destination box: " << app_.Text(ids::kText1);
  // The destination cannot be typed.
  app_.ClickInto(ids::kText1);
  app_.Type(ids::kText1, "zz");
  // The text is expected not to change, so there is nothing to wait for; the fixed pause gives
  // wrongly accepted keys time to show up.
  Pause(500);
  EXPECT_EQ(app_.Text(ids::kText1), "C:\\e2e\\dst");
}

// Validation sends the user to the tab that needs attention, in its order.
TEST_F(SelectionTest, SaveValidatesThenWritesTheJobAndGoesToTheTray) {
  // Nothing is filled in yet. The checks come in the order entries, destination, time, and each
  // round below supplies just one of them, so that the next save stops at the following check:
  // tabs 1, 2 and then 0.
  app_.Click(ids::kCommand3);
  ASSERT_TRUE(AnswerBox("You must specify at least one file or directory for the backup!", IDOK));
  EXPECT_TRUE(WaitUntil([&] { return app_.CurrentTab() == 1; }, 3000)) << "not on What";
  EXPECT_TRUE(app_.MainVisible());
  EXPECT_FALSE(FileExists(SettingsPath()));

  // What: C:\e2e\sel without subdirectories, and one file from the file list.
  ASSERT_TRUE(app_.SelectTab(1));
  ASSERT_NO_FATAL_FAILURE(Open(ids::kDir1, {"e2e", "sel"}));
  // The box starts ticked, so one click clears it, and the add then yields a single entry for sel
  // without Docs and its subfolders.
  app_.Click(ids::kCheckBox3);
  ASSERT_TRUE(WaitUntil([&] { return !app_.Checked(ids::kCheckBox3); }, 3000));
  app_.Click(ids::kCommand4);
  ASSERT_TRUE(ListBecomes({"C:\\e2e\\sel\\*.*"}));
  int one = -1;
  // The assignment inside the condition keeps the row found by the successful poll, so the click
  // below uses the same row.
  ASSERT_TRUE(WaitUntil([&] { return (one = app_.ListFind(ids::kFile1, "one.txt")) >= 0; }, 3000));
  app_.ClickListItem(ids::kFile1, one);
  ASSERT_TRUE(WaitUntil([&] { return app_.ListSelection(ids::kFile1).size() == 1; }, 3000));
  app_.Click(ids::kCommand5);
  ASSERT_TRUE(ListBecomes({"C:\\e2e\\sel\\*.*", "C:\\e2e\\sel\\one.txt"}));

  app_.Click(ids::kCommand3);
  ASSERT_TRUE(AnswerBox("You must specify the destiny dir.", IDOK));
  EXPECT_TRUE(WaitUntil([&] { return app_.CurrentTab() == 2; }, 3000)) << "not on Where";
  EXPECT_TRUE(WaitUntil([&] { return app_.Focused(ids::kText1); }, 3000));

  ASSERT_TRUE(app_.SelectTab(2));
  ASSERT_NO_FATAL_FAILURE(Open(ids::kDir2, {"e2e", "dst"}));
  ASSERT_TRUE(WaitUntil([&] { return app_.Text(ids::kText1) == "C:\\e2e\\dst"; }, 3000));

  app_.Click(ids::kCommand3);
  ASSERT_TRUE(AnswerBox("You must specify a time for the backup!", IDOK));
  EXPECT_TRUE(WaitUntil([&] { return app_.CurrentTab() == 0; }, 3000)) << "not on When";
  EXPECT_TRUE(WaitUntil([&] { return app_.Focused(ids::kMaskEdBox1); }, 3000));

  // When: a time, Tuesday and Friday, no log, incremental.
  app_.ClickInto(ids::kMaskEdBox1);
  app_.Type(ids::kMaskEdBox1, "0745");
  ASSERT_TRUE(WaitUntil([&] { return app_.Text(ids::kMaskEdBox1) == "07:45"; }, 3000));
  // Box n stands for the value 2 to the power n - 1: boxes 3 and 6 give 4 + 32, the "36" expected
  // in the file.
  app_.Click(ids::CheckBox2(3));
  app_.Click(ids::CheckBox2(6));
  // On a first start this box is ticked and kCheckBox4 is not, so one click on each turns the log
  // off and incremental on.
  app_.Click(ids::kCheckBox1);
  app_.Click(ids::kCheckBox4);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return app_.Checked(ids::CheckBox2(3)) && app_.Checked(ids::CheckBox2(6)) &&
               !app_.Checked(ids::kCheckBox1) && app_.Checked(ids::kCheckBox4);
      },
      3000));
  EXPECT_TRUE(NoBox(300));
  // Taken before the save, while the window is still open: the file must hold the entries in the
  // list's own order, which ListBecomes does not check.
  std::vector<std::string> list_order = app_.ListItems(ids::kList1);

  app_.Click(ids::kCommand3);
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 5000))
      << "the window did not go to the tray after the save";
  EXPECT_TRUE(NoBox(300));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(SettingsPath(), &bytes)) << "no " << SettingsPath();
  StoredJob want;
  want.always_at = "07:45";
  want.each = "???";
  want.interval_default = "False";
  want.days = "36";  // Tuesday 4 + Friday 32
  want.log_save = "False";
  want.incremental = "True";
  want.dir = "C:\\e2e\\dst";
  want.entries = list_order;
  std::vector<IniLine> got = ParseIni(bytes);
  EXPECT_EQ(FormatIni(got), FormatIni(want.Lines())) << "file on disk:\n" << bytes;
  EXPECT_FALSE(FileExists(SafetyCopyPath())) << "the first save makes no safety copy";
}

// C:\ as the destination must be confirmed; confirmed, it skips the time checks
// and an empty start time is stored as ???. A drive root with Include Subdirs
// adds the root alone.
TEST_F(SelectionTest, DestinationLeftAsDriveRootIsConfirmedFirst) {
  ASSERT_TRUE(app_.SelectTab(1));
  ASSERT_TRUE(app_.Checked(ids::kCheckBox3));
  app_.Click(ids::kCommand4);
  ASSERT_TRUE(ListBecomes({"C:\\*.*"}));
  ASSERT_TRUE(app_.SelectTab(2));
  ASSERT_NO_FATAL_FAILURE(Open(ids::kDir2, {"e2e", "C:"}));
  ASSERT_TRUE(WaitUntil([&] { return app_.Text(ids::kText1) == "C:\\"; }, 3000))
      << "destination box: " << app_.Text(ids::kText1);
  // Leaves the Where tab, so that finding it current after the No shows that the program switched
  // to it.
  ASSERT_TRUE(app_.SelectTab(0));

  const std::string question = "The destiny dir was left as C:\\.\n\nConfirm?";
  app_.Click(ids::kCommand3);
  ASSERT_TRUE(AnswerBox(question, IDNO));
  EXPECT_TRUE(WaitUntil([&] { return app_.CurrentTab() == 2; }, 3000)) << "not on Where";
  EXPECT_TRUE(app_.MainVisible());
  EXPECT_FALSE(FileExists(SettingsPath()));

  // The No changed nothing in the job, so the same question must come again; this time Yes lets
  // the save go through.
  app_.Click(ids::kCommand3);
  ASSERT_TRUE(AnswerBox(question, IDYES));
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 5000)) << "not saved";
  EXPECT_TRUE(NoBox(300)) << "the time checks were not skipped";
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(SettingsPath(), &bytes));
  StoredJob want;
  want.dir = "C:\\";
  want.entries = {"C:\\*.*"};
  EXPECT_EQ(FormatIni(ParseIni(bytes)), FormatIni(want.Lines())) << "file on disk:\n" << bytes;
}

}  // namespace
}  // namespace pelvar::e2e
