/*
 * Drives a selection list through fakes of the file system, the prompts, the list control and the
 * run window, and checks the entries, messages and pointer changes that result. A test prepares
 * the fakes first, runs an operation, then reads the outcome back from the same fakes, so these
 * are the state that test and list share. Files and directories arrive as full paths, a directory
 * ending in \*.*, and come out in sort order. Faults planted in the fakes show what is kept, what
 * is reported and that the pointer is put back.
 */
#include "engine/job/selection_list.h"

#include <gtest/gtest.h>

#include "engine/base/numbered_error.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/fake_selection_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeFileSystem;
using fakes::FakeRunView;
using fakes::FakeSelectionView;
using fakes::Op;
using fakes::ScriptedPrompter;
using Entries = std::vector<std::string>;

// Takes the entry in its stored form, so a directory has to be passed with its pattern, as in
// C:\Docs\*.*, or the text will not match.
std::string Duplicate(const std::string& entry) {
  return "This item is already on the list:\n\n" + entry;
}

class SelectionListTest : public ::testing::Test {
 protected:
  FakeFileSystem fs;
  ScriptedPrompter prompter;
  FakeSelectionView view;
  FakeRunView window;
  // Declared last because members are built in declaration order and the list needs the four fakes
  // above it.
  SelectionList list{fs, prompter, view, window};

  // C:\Docs holds B (made first, so listed first), A with A\X, a file, an
  // archived directory with a subdirectory, a read-only one and a hidden one.
  // (Each directory is made by name: the fake names implied parents in lower case.)
  void MakeDocsTree() {
    fs.AddDir("C:\\Docs");
    fs.AddDir("C:\\Docs\\B");
    fs.AddDir("C:\\Docs\\A");
    fs.AddDir("C:\\Docs\\A\\X");
    fs.AddFile("C:\\Docs\\letter.doc");
    fs.AddDir("C:\\Docs\\Archived", kDirectory | kArchive);
    // Gives the archived directory something to find: a walk that entered it by mistake would show
    // Inner among the collected names.
    fs.AddDir("C:\\Docs\\Archived\\Inner");
    fs.AddDir("C:\\Docs\\ReadOnly", kDirectory | kReadOnly);
    fs.AddDir("C:\\Docs\\Hidden", kDirectory | kHidden);
  }
};

// The last expectation depends on folding to lower case: a backslash is 92, below o (111) but
// above O (79), so folding to upper case would put DocsOld before the contents of Docs.
TEST(SelectionOrder, IgnoresLetterCaseAndComparesByteByByte) {
  // Compared as raw bytes this would be false, since a is 97 and B is 66.
  EXPECT_TRUE(SelectionLess("C:\\a.txt", "C:\\B.txt"));
  EXPECT_TRUE(SelectionLess("C:\\A.txt", "C:\\b.txt"));
  EXPECT_FALSE(SelectionLess("C:\\b.txt", "C:\\A.txt"));
  // False in both directions means the two spellings tie; neither sorts before the other.
  EXPECT_FALSE(SelectionLess("C:\\DOCS", "C:\\docs"));
  EXPECT_FALSE(SelectionLess("C:\\docs", "C:\\DOCS"));
  EXPECT_TRUE(SelectionLess("C:\\Doc", "C:\\Docs"));
  // A backslash sorts before letters, so a directory's entries come before a longer sibling name.
  EXPECT_TRUE(SelectionLess("C:\\Docs\\*.*", "C:\\DocsOld\\*.*"));
}

// Membership is stricter than the sort order: spellings that tie in SelectionLess are still
// different entries here, and a leading part of an entry does not match.
TEST_F(SelectionListTest, IsOnListMatchesTheWholeTextWithItsCase) {
  view.SetEntries({"C:\\Docs\\*.*", "C:\\a.txt"});
  EXPECT_TRUE(list.IsOnList("C:\\a.txt"));
  EXPECT_FALSE(list.IsOnList("C:\\A.TXT"));
  EXPECT_FALSE(list.IsOnList("C:\\a.tx"));
  EXPECT_FALSE(list.IsOnList("C:\\Docs\\"));
}

TEST_F(SelectionListTest, AddFilesTakesTheSelectedFilesOfTheFileList) {
  struct Case {
    const char* name;
    std::vector<ListItem> files;
    // Index into files, or -1 for no current item. The row with -1 still adds a.txt, so the
    // selected flags decide what is taken.
    int current;
    Entries before, after;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"none selected", {{"a.txt", false}, {"b.txt", false}}, 0, {}, {}, {}},
      {"one: the current item", {{"a.txt", false}, {"b.txt", true}}, 1, {}, {"C:\\Docs\\b.txt"}, {}},
      {"one, no current item", {{"a.txt", true}, {"b.txt", false}}, -1, {}, {"C:\\Docs\\a.txt"}, {}},
      {"several in file list order",
       {{"c.txt", true}, {"b.txt", false}, {"A.txt", true}, {"d.txt", true}}, 0, {"C:\\x.txt"},
       {"C:\\Docs\\A.txt", "C:\\Docs\\c.txt", "C:\\Docs\\d.txt", "C:\\x.txt"}, {}},
      {"one already there", {{"a.txt", true}}, 0, {"C:\\Docs\\a.txt"}, {"C:\\Docs\\a.txt"},
       {Duplicate("C:\\Docs\\a.txt")}},
      {"a warning per entry already there",
       {{"a.txt", true}, {"b.txt", true}, {"c.txt", true}}, 0, {"C:\\Docs\\a.txt", "C:\\Docs\\c.txt"},
       {"C:\\Docs\\a.txt", "C:\\Docs\\b.txt", "C:\\Docs\\c.txt"},
       {Duplicate("C:\\Docs\\a.txt"), Duplicate("C:\\Docs\\c.txt")}},
      {"another case is another entry", {{"A.TXT", true}}, 0, {"C:\\Docs\\a.txt"},
       {"C:\\Docs\\a.txt", "C:\\Docs\\A.TXT"}, {}},
  };
  // Fresh fakes for each row keep entries, warnings and pointer changes of one case from counting
  // in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSelectionView v;
    FakeRunView w;
    ScriptedPrompter p;
    SelectionList l{fs, p, v, w};
    // No trailing backslash here, so AddFiles has to put one between directory and file name; the
    // drive root test below covers the opposite case.
    v.dirPath = "C:\\Docs";
    v.files = c.files;
    v.currentFile = c.current;
    v.SetEntries(c.before);
    l.AddFiles();
    EXPECT_EQ(v.Texts(), c.after);
    EXPECT_EQ(p.Texts(), c.messages);
    for (const auto& m : p.shown) EXPECT_EQ(m.icon, Icon::kExclamation);
    // One switch on and one off is expected in every row, including the one where nothing is
    // selected.
    EXPECT_EQ(w.pointerHistory, (std::vector<bool>{true, false}));
  }
}

TEST_F(SelectionListTest, AddFilesInADriveRootAddsNoSecondBackslash) {
  view.dirPath = "C:\\";
  view.files = {{"boot.ini", true}};
  view.currentFile = 0;
  list.AddFiles();
  EXPECT_EQ(view.Texts(), Entries{"C:\\boot.ini"});
}

TEST_F(SelectionListTest, WalkIsDepthFirstAndTakesOnlyPlainDirectories) {
  MakeDocsTree();
  // Called directly, the walk leaves its result in FoundDirs, in the order of discovery;
  // AddDirectory, in contrast, has emptied the collection by the time it returns.
  list.WalkSubdirs("C:\\Docs\\");
  // Listing order, each directory before its own subdirectories; attribute
  // values 48 (archive) and 17 (read-only) are neither collected nor entered.
  EXPECT_EQ(list.FoundDirs(), (Entries{"C:\\Docs\\B", "C:\\Docs\\A", "C:\\Docs\\A\\X"}));
}

TEST_F(SelectionListTest, AddDirectoryWithSubdirsAddsEveryPlainSubdirectory) {
  MakeDocsTree();
  view.dirPath = "C:\\Docs";
  list.AddDirectory(true);
  // Sorted order differs from walk order: B is found first but stands last, and the directory's
  // own pattern leads because * (42) is below the letters.
  EXPECT_EQ(view.Texts(), (Entries{"C:\\Docs\\*.*", "C:\\Docs\\A\\*.*", "C:\\Docs\\A\\X\\*.*",
                                   "C:\\Docs\\B\\*.*"}));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_TRUE(list.FoundDirs().empty());
  EXPECT_EQ(window.pointerHistory, (std::vector<bool>{true, false}));

  // Twice: one warning per subdirectory, then one for the directory itself.
  list.AddDirectory(true);
  // Warnings follow the order of adding, not the sorted order, which shows that the subdirectories
  // are added before the directory itself.
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{
                                  Duplicate("C:\\Docs\\B\\*.*"), Duplicate("C:\\Docs\\A\\*.*"),
                                  Duplicate("C:\\Docs\\A\\X\\*.*"), Duplicate("C:\\Docs\\*.*")}));
  EXPECT_EQ(view.entries.size(), 4u);
}

TEST_F(SelectionListTest, AddDirectoryWithoutSubdirsAddsOnlyTheDirectory) {
  MakeDocsTree();
  // This path already ends in a backslash, and the entry must not get a second one.
  view.dirPath = "C:\\Docs\\";
  view.SetEntries({"C:\\z.txt"});
  list.AddDirectory(false);
  EXPECT_EQ(view.Texts(), (Entries{"C:\\Docs\\*.*", "C:\\z.txt"}));
  // Searching backwards from position 0 makes rfind a starts-with test, so this proves that no
  // listing was requested at all.
  EXPECT_TRUE(std::none_of(fs.calls.begin(), fs.calls.end(),
                           [](const std::string& call) { return call.rfind("List", 0) == 0; }));
}

TEST_F(SelectionListTest, DriveRootWithSubdirsAddsOnlyTheRoot) {
  MakeDocsTree();
  view.dirPath = "C:\\";
  list.AddDirectory(true);
  EXPECT_EQ(view.Texts(), Entries{"C:\\*.*"});
  // Building the tree leaves no trace in calls, so an empty log means that the root was added
  // without a look at the disk, although subdirectories were asked for.
  EXPECT_TRUE(fs.calls.empty());
}

// One name that fails (its attributes, or the listing of that subdirectory)
// is reported with its path; the walk goes on with the other names.
TEST_F(SelectionListTest, NameThatFailsIsReportedAndTheWalkGoesOn) {
  MakeDocsTree();
  view.dirPath = "C:\\Docs";
  // The last argument limits the fault to that many calls. Without it the fault stays in force.
  fs.FailOn(Op::kGetAttributes, "C:\\Docs\\B", kDiskNotReady, 1);
  fs.FailOn(Op::kList, "C:\\Docs\\A\\*.*", kDeviceIO, 1);
  list.AddDirectory(true);
  // The path after the blank line tells which name failed; a failure of the whole operation,
  // tested below, comes without one. B is missing from the entries because its attributes could
  // not be read.
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"71\nDisk not ready\n\nC:\\Docs\\B",
                                                        "57\nDevice I/O error\n\nC:\\Docs\\A"}));
  for (const auto& m : prompter.shown) EXPECT_EQ(m.icon, Icon::kCritical);
  // A was collected before its own listing failed; X below it was not reached.
  EXPECT_EQ(view.Texts(), (Entries{"C:\\Docs\\*.*", "C:\\Docs\\A\\*.*"}));
  EXPECT_TRUE(list.FoundDirs().empty());
}

TEST_F(SelectionListTest, FailedWalkAddsNothingAndTheNextWalkStartsEmpty) {
  MakeDocsTree();
  view.dirPath = "C:\\Docs";
  // The directory's own listing fails: the operation ends there.
  fs.FailOn(Op::kList, "C:\\Docs\\*.*", kDiskNotReady, 1);
  list.AddDirectory(true);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "71\nDisk not ready");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kCritical);
  // Not even C:\Docs\*.* is added when its own listing fails, because adding starts after the
  // walk.
  EXPECT_TRUE(view.entries.empty());
  EXPECT_TRUE(list.FoundDirs().empty());
  EXPECT_EQ(window.pointerHistory, (std::vector<bool>{true, false}));

  // The next walk starts from an empty collection.
  list.AddDirectory(true);
  EXPECT_EQ(view.Texts(), (Entries{"C:\\Docs\\*.*", "C:\\Docs\\A\\*.*", "C:\\Docs\\A\\X\\*.*",
                                   "C:\\Docs\\B\\*.*"}));
  // Still the one message from the first attempt: the planted fault was used up, so the second
  // walk reported nothing.
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(SelectionListTest, FailedAddKeepsTheEntriesAddedBefore) {
  // The list control refuses the second entry.
  struct FailingView : FakeSelectionView {
    int adds = 0;
    void AddEntry(const std::string& entry) override {
      // Counts calls, not stored entries: a.txt passes, b.txt throws, and c.txt must not be tried,
      // or it would be accepted as the third call.
      if (++adds == 2) throw NumberedError(kOverflow);
      FakeSelectionView::AddEntry(entry);
    }
  } failing;
  failing.dirPath = "C:\\Docs";
  failing.files = {{"a.txt", true}, {"b.txt", true}, {"c.txt", true}};
  // A list of its own, because the fixture's list is tied to the ordinary view; prompter and
  // window are still the fixture's.
  SelectionList l{fs, prompter, failing, window};
  l.AddFiles();
  EXPECT_EQ(failing.Texts(), Entries{"C:\\Docs\\a.txt"});
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"6\nOverflow"});
  EXPECT_EQ(window.pointerHistory, (std::vector<bool>{true, false}));
}

TEST_F(SelectionListTest, ExcludeRemovesEverySelectedEntryAndKeepsTheRestInOrder) {
  // The selection has gaps and includes both ends. Removing by rising position would shift the
  // later entries and take the wrong ones: once C:\1 is gone, C:\4 moves from position 3 to 2.
  view.SetEntries({"C:\\1", "C:\\2", "C:\\3", "C:\\4", "C:\\5", "C:\\6"});
  view.Select("C:\\1");
  view.Select("C:\\4");
  view.Select("C:\\6");
  list.ExcludeSelected();
  EXPECT_EQ(view.Texts(), (Entries{"C:\\2", "C:\\3", "C:\\5"}));
  EXPECT_TRUE(prompter.shown.empty());

  list.ExcludeSelected();  // nothing selected any more
  EXPECT_EQ(view.Texts(), (Entries{"C:\\2", "C:\\3", "C:\\5"}));
}

TEST_F(SelectionListTest, ExcludeStopsAtAFailedRemoval) {
  view.SetEntries({"C:\\1", "C:\\2", "C:\\3"});
  for (const char* e : {"C:\\1", "C:\\2", "C:\\3"}) view.Select(e);
  // Positions count from 0, so this refuses the removal of C:\2, the middle entry.
  view.failRemovalAt = 1;
  view.removeFailure = kInvalidCall;
  list.ExcludeSelected();
  // From the last down: C:\3 went, C:\2 failed, C:\1 was not tried.
  EXPECT_EQ(view.Texts(), (Entries{"C:\\1", "C:\\2"}));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "5\nInvalid procedure call or argument");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kCritical);
}

}  // namespace
}  // namespace pelvar
