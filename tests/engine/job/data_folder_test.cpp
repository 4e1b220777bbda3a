/*
 * Runs the choice of the folder that holds the job, between the Windows directory and the user's
 * own folder, on fake files, folders and messages. Choose comes first and settles two things: Dir,
 * where the job is kept from now on, and Source, where it is read from; they differ while a job is
 * moving in. Make then creates the folder when it is needed, and Refuses asks whether it can be
 * written in and tells the user if not. The tests change the fakes beforehand and read the outcome
 * from the folder, the recorded calls and the messages shown.
 */
#include "engine/job/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_known_folders.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeFileSystem;
using fakes::FakeKnownFolders;
using fakes::ScriptedPrompter;

// These paths end in a backslash, as Dir and Source return them, and the last two have to agree
// with the roaming and local folders that FakeKnownFolders gives. The third is where Windows
// redirects an older program's writes to its own directory.
constexpr const char* kWindows = "C:\\WINDOWS\\";
constexpr const char* kUser = "C:\\Users\\Ann\\AppData\\Roaming\\Pelvar Backup\\";
constexpr const char* kStore = "C:\\Users\\Ann\\AppData\\Local\\VirtualStore\\WINDOWS\\";

// The folders every Windows has.
void AddSystemFolders(FakeFileSystem& fs, const FakeKnownFolders& known) {
  fs.AddDir(kWindows);
  fs.AddDir(known.roaming);
  fs.AddDir(known.local);
}

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() { AddSystemFolders(fs, known); }
  FakeFileSystem fs;
  FakeKnownFolders known;
  ScriptedPrompter prompter;
  // Declared last because it is built from the three fakes above, and members are constructed in
  // the order they are declared.
  DataFolder folder{fs, known, prompter};
};

// Each step of the choice, and where a job is read from while moving in.
TEST_F(DataFolderTest, ChoosesTheFolderOnceInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // made before the choice
    bool windowsRefused;
    std::string dir, source;
    int attributes = kArchive;
  };
  const std::string user = kUser, windows = kWindows, store = kStore;
  // A visible job in the user's folder wins outright. Otherwise a writable Windows directory is
  // taken, even if the user's folder has a safety copy. If it refuses, the user's folder is
  // chosen, and the source is the first place with something to read: that folder's own safety
  // copy, the Windows directory with its job or safety copy, then the virtualized copy. With
  // nothing anywhere, source and folder are the same.
  const Case cases[] = {
      {"a job in the user's folder wins", {user + "Vuvuver.ini", windows + "Vuvuver.ini"}, false, user, user},
      {"a writable Windows directory", {}, false, windows, windows},
      {"a writable one with its job", {windows + "Vuvuver.ini"}, false, windows, windows},
      {"a safety copy alone in the user's folder does not win", {user + "Vuvuver.bak"}, false, windows, windows},
      {"a hidden job there counts as none", {user + "Vuvuver.ini"}, false, windows, windows, kArchive | kHidden},
      {"a refused one, no job anywhere", {}, true, user, user},
      {"a refused one: the user's safety copy is restored there", {user + "Vuvuver.bak", windows + "Vuvuver.ini"},
       true, user, user},
      {"moving in from the Windows directory", {windows + "Vuvuver.ini"}, true, user, windows},
      {"moving in from its safety copy alone", {windows + "Vuvuver.bak"}, true, user, windows},
      {"moving in from the virtualized copy", {store + "Vuvuver.ini"}, true, user, store},
      {"the Windows directory before the virtualized copy", {windows + "Vuvuver.ini", store + "Vuvuver.ini"}, true,
       user, windows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh file system for each case, so that neither files nor refusals carry over from the
    // one before.
    FakeFileSystem caseFs;
    AddSystemFolders(caseFs, known);
    for (const std::string& f : c.files) caseFs.AddFile(f, "[When]\r\n", c.attributes);
    if (c.windowsRefused) caseFs.RefuseChangesIn(kWindows);
    DataFolder caseFolder(caseFs, known, prompter);
    caseFs.calls.clear();
    caseFolder.Choose(kWindows);
    EXPECT_EQ(caseFolder.Dir(), c.dir);
    EXPECT_EQ(caseFolder.Source(), c.source);
    EXPECT_EQ(caseFolder.MovingIn(), c.dir != c.source);
    // The choice writes nothing; it costs one probe at the most.
    for (const std::string& call : caseFs.calls)
      EXPECT_TRUE(call.rfind("List ", 0) == 0 || call.rfind("ProbeNewFile ", 0) == 0) << call;
    EXPECT_LE(std::count_if(caseFs.calls.begin(), caseFs.calls.end(),
                            [](const std::string& call) { return call.rfind("ProbeNewFile ", 0) == 0; }),
              1);
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DataFolderTest, WithoutAUserFolderStaysInTheWindowsDirectory) {
  // The folder was built before this line, so the change works only because it looks up the known
  // folders when choosing. With nowhere else to go, it stays even though the directory refuses.
  known.roaming.clear();
  fs.RefuseChangesIn(kWindows);
  folder.Choose(kWindows);
  EXPECT_EQ(folder.Dir(), kWindows);
  EXPECT_FALSE(folder.MovingIn());
}

TEST_F(DataFolderTest, MakesTheFolderWhenFirstNeeded) {
  fs.RefuseChangesIn(kWindows);
  folder.Choose(kWindows);
  // Choosing leaves no empty folder behind for a user who never saves a job.
  EXPECT_FALSE(fs.Exists(kUser));
  folder.Make();
  EXPECT_TRUE(fs.IsDir(kUser));
  folder.Make();  // once there, left as it is
  EXPECT_FALSE(folder.Refuses(DataFolder::Tell::kOnce));
  EXPECT_TRUE(prompter.shown.empty());
}

// The one message names the folder and the system's reason; told once for
// the writes the user did not ask for, each time for a save.
TEST_F(DataFolderTest, TellsOnceWhichFolderRefusesAndWhy) {
  fs.RefuseChangesIn(kWindows);
  // The refusal is set on the parent, so the program's own folder cannot be created in it.
  fs.RefuseChangesIn(known.roaming);
  folder.Choose(kWindows);
  // Choose does not try the user's folder, so it is chosen although it will refuse; the refusal
  // comes to light in Make and Refuses.
  ASSERT_EQ(folder.Dir(), kUser);
  EXPECT_THROW(folder.Make(), NumberedError);
  EXPECT_TRUE(folder.Refuses(DataFolder::Tell::kOnce));
  EXPECT_TRUE(folder.Refuses(DataFolder::Tell::kOnce));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Pelvar Backup cannot write in its folder\nC:\\Users\\Ann\\AppData\\Roaming\\Pelvar Backup\n\n"
            "70: Permission denied\n\nThe job stays in the window as it is, but it is not saved, and backups "
            "run without a log.");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kCritical);
  // Having told it once does not silence a save: kEachTime shows the message again, which makes
  // two.
  EXPECT_TRUE(folder.Refuses(DataFolder::Tell::kEachTime));
  EXPECT_EQ(prompter.shown.size(), 2u);
}

}  // namespace
}  // namespace pelvar
