// A restore on the fake file system: every file back whole with its copy's
// time and attributes, a file there left or replaced as chosen and never
// written over when newer, and each failure listed while the rest go on.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/base/numbered_error.h"
#include "engine/restore/restore_run.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/beside_file_system.h"
#include "tests/fakes/recorded_restore_progress.h"

namespace pelvar {
namespace {

using fakes::Op;

const std::string kBackup = "D:\\Backup\\";
const std::string kLog = "C:\\Data\\Restore Vuvuver.txt";
constexpr FileTime kBackedUp = 133800000000000000ull;
constexpr FileTime kHour = 36000000000ull;

using Progress = fakes::RecordedRestoreProgress;

class RestoreRunTest : public ::testing::Test {
 protected:
  RestoreRunTest() {
    fs.AddDir("C:\\Data");
    fs.AddDir(kBackup);
    clock.now = DateTime{2026, 12, 17, 10, 0, 0, 5};
  }

  // A backed-up file: its copy under `name`, and its line in the index.
  void Backed(const std::string& name, const std::string& source, const std::string& content,
              int attributes = kArchive) {
    fs.now = kBackedUp;
    fs.AddFile(kBackup + name, content, attributes);
    index += name + "\t" + source + "\t2026-12-16 09:00\r\n";
  }

  RestoreSummary Restore(const RestoreChoice& choice = {}) {
    fs.AddFile(kBackup + "Index Vuvuver.txt", index);
    catalog.emplace(RestoreCatalog::Read(fs, kBackup));
    std::vector<std::size_t> lines(catalog->size());
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = i;
    fs.now = kBackedUp + 24 * kHour;  // a file written now is newer than every copy
    return RestoreRun(fs, clock, "C:\\Data\\").Restore(*catalog, lines, choice, progress);
  }

  // What the summary says of `target` ("" when it was restored).
  static std::string Why(const RestoreSummary& summary, const std::string& target) {
    for (const RestoreOutcome& o : summary.notRestored)
      if (o.target == target) return o.why;
    return "";
  }

  // Listings and big folders' files go beside the test's thread, as beside the window.
  fakes::BesideFileSystem fs;
  fakes::FakeClock clock;
  Progress progress;
  std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
  std::optional<RestoreCatalog> catalog;
};

TEST_F(RestoreRunTest, PutsEveryFileBackUnderItsSourcesNameWithItsTimeAndAttributes) {
  Backed("notes.txt", "C:\\Users\\me\\a\\notes.txt", "from a");
  Backed("notes (2).txt", "C:\\Users\\me\\b\\deep\\notes.txt", "from b", kArchive | kReadOnly);
  Backed("x.txt", "C:\\Users\\me\\x.txt", "x", kArchive | kHidden);
  const RestoreSummary summary = Restore();
  EXPECT_EQ(summary.Text(), "Restored 3 files, 0 skipped, 0 failed");
  EXPECT_EQ(fs.Content("C:\\Users\\me\\a\\notes.txt"), "from a");
  EXPECT_EQ(fs.Content("C:\\Users\\me\\b\\deep\\notes.txt"), "from b");
  EXPECT_EQ(fs.Attributes("C:\\Users\\me\\b\\deep\\notes.txt"), kArchive | kReadOnly);
  EXPECT_EQ(fs.Attributes("C:\\Users\\me\\x.txt"), kArchive | kHidden);
  for (const char* path : {"C:\\Users\\me\\a\\notes.txt", "C:\\Users\\me\\b\\deep\\notes.txt", "C:\\Users\\me\\x.txt"})
    EXPECT_EQ(fs.LastWrite(path), kBackedUp) << path;
  // Nothing of the way there is left: no private folder, no temporary file.
  EXPECT_EQ(fs.FilesUnder("C:\\Users").size(), 3u);
  EXPECT_EQ(fs.DirsUnder("C:\\Users"), (std::vector<std::string>{"C:\\Users\\me", "C:\\Users\\me\\a",
                                                                  "C:\\Users\\me\\b", "C:\\Users\\me\\b\\deep"}));
  // Each file went through a temporary name and was moved into place.
  EXPECT_NE(std::find(fs.calls.begin(), fs.calls.end(),
                      "Replace C:\\Users\\me\\a\\~Vuvuver.tmp\\copy.tmp C:\\Users\\me\\a\\notes.txt"),
            fs.calls.end());
}

// Each copy is hashed as it is written into its temporary file: one whose
// bytes are not those the index's hash was taken of is damaged in the
// backup and never takes the place of the file there; one without a hash
// (a backup of before the hashes) is restored as it is.
TEST_F(RestoreRunTest, ACopyWhoseHashDiffersIsNotPutInPlaceAndTheOthersAre) {
  const struct Case {
    const char* what;
    std::string hash;  // the index's
    bool restored;
  } kCases[] = {
      {"equal", HashText(HashOfBytes("good bytes")), true},
      {"differs", HashText(HashOfBytes("the bytes that were copied")), false},
      {"not known", "", true},
  };
  index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
  for (const Case& c : kCases) {
    fs.now = kBackedUp;
    fs.AddFile(kBackup + c.what + ".txt", "good bytes");
    index += std::string(c.what) + ".txt\tC:\\Users\\me\\" + c.what + ".txt\t2026-12-16 09:00\t" + c.hash + "\t\r\n";
  }
  fs.now = kBackedUp;
  fs.AddFile("C:\\Users\\me\\differs.txt", "the file there, older");
  fs.SetLastWriteDirect("C:\\Users\\me\\differs.txt", kBackedUp - kHour);
  RestoreChoice replace;
  replace.replaceWhenCopyNewer = true;
  const RestoreSummary summary = Restore(replace);
  EXPECT_EQ(summary.Text(), "Restored 2 files, 0 skipped, 1 failed");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string target = std::string("C:\\Users\\me\\") + c.what + ".txt";
    EXPECT_EQ(Why(summary, target), c.restored ? "" : "Not restored: the copy is damaged in the backup");
    EXPECT_EQ(fs.Content(target), c.restored ? "good bytes" : "the file there, older");
  }
  // Nothing of the damaged copy is left on the way.
  EXPECT_EQ(fs.FilesUnder("C:\\Users").size(), 3u);
  EXPECT_NE(fs.Content(kLog).find("C:\\Users\\me\\differs.txt\tdiffers.txt\tNot restored: the copy is damaged in the backup\r\n"),
            std::string::npos)
      << fs.Content(kLog);
}

TEST_F(RestoreRunTest, IntoAFolderKeepsTheTreeByDrive) {
  Backed("notes.txt", "C:\\Users\\me\\notes.txt", "c");
  Backed("share.txt", "\\\\server\\share\\docs\\share.txt", "unc");
  fs.AddDir("E:\\Restored");
  const RestoreSummary summary = Restore(RestoreChoice{"E:\\Restored", false});
  EXPECT_EQ(summary.failed, 0u);
  EXPECT_EQ(fs.Content("E:\\Restored\\C\\Users\\me\\notes.txt"), "c");
  EXPECT_EQ(fs.Content("E:\\Restored\\UNC\\server\\share\\docs\\share.txt"), "unc");
  EXPECT_FALSE(fs.Exists("C:\\Users\\me\\notes.txt"));
}

// What happens to a file already at the target, for each choice.
TEST_F(RestoreRunTest, AFileThereIsLeftOrReplacedAsChosenAndNeverWhenNewer) {
  struct Case {
    const char* what;
    FileTime there;  // the target's time against the copy's
    bool replace;
    const char* content;  // what the target holds afterwards
    const char* why;
  };
  const Case cases[] = {
      {"older, leave it", kBackedUp - kHour, false, "mine", "Left as it is: a file is already there"},
      {"older, replace", kBackedUp - kHour, true, "copy", ""},
      {"as new, replace", kBackedUp + 10000000, true, "mine", "Left as it is: the file there is as new as the copy"},
      {"newer, leave it", kBackedUp + kHour, false, "mine", "Left as it is: the file there is newer than the copy"},
      {"newer, replace", kBackedUp + kHour, true, "mine", "Left as it is: the file there is newer than the copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs = fakes::BesideFileSystem();
    fs.AddDir("C:\\Data");
    index = "";
    Backed("a.txt", "C:\\Users\\me\\a.txt", "copy");
    fs.now = c.there;
    fs.AddFile("C:\\Users\\me\\a.txt", "mine", kArchive | kReadOnly);
    const RestoreSummary summary = Restore(RestoreChoice{"", c.replace});
    EXPECT_EQ(fs.Content("C:\\Users\\me\\a.txt"), std::string(c.content));
    EXPECT_EQ(Why(summary, "C:\\Users\\me\\a.txt"), c.why);
    EXPECT_EQ(summary.restored + summary.skipped, 1u);
    // A read-only file there is replaced all the same, and takes the copy's attributes.
    EXPECT_EQ(fs.Attributes("C:\\Users\\me\\a.txt"), *c.why ? kArchive | kReadOnly : kArchive);
  }
}

// A folder is listed when its first file comes; a file written there since
// is still never written over.
TEST_F(RestoreRunTest, AFileWrittenDuringTheRestoreIsNotReplaced) {
  Backed("a.txt", "C:\\Users\\me\\a.txt", "copy a");
  Backed("b.txt", "C:\\Users\\me\\b.txt", "copy b");
  fs.now = kBackedUp - kHour;
  fs.AddFile("C:\\Users\\me\\a.txt", "old a");
  fs.AddFile("C:\\Users\\me\\b.txt", "old b");
  struct WritesB : Progress {
    fakes::FakeFileSystem* fs = nullptr;
    void Restoring(std::size_t done, std::size_t total, const std::string& source) override {
      Progress::Restoring(done, total, source);
      if (done == 1) {
        fs->AddFile("C:\\Users\\me\\b.txt", "written today");  // fs.now: a day after the backup
      }
    }
  };
  fs.AddFile(kBackup + "Index Vuvuver.txt", index);
  const RestoreCatalog read = RestoreCatalog::Read(fs, kBackup);
  WritesB writes;
  writes.fs = &fs;
  fs.now = kBackedUp + 24 * kHour;
  const RestoreSummary summary =
      RestoreRun(fs, clock, "C:\\Data\\").Restore(read, {0, 1}, RestoreChoice{"", true}, writes);
  EXPECT_EQ(fs.Content("C:\\Users\\me\\a.txt"), "copy a");
  EXPECT_EQ(fs.Content("C:\\Users\\me\\b.txt"), "written today");
  EXPECT_EQ(Why(summary, "C:\\Users\\me\\b.txt"), "Left as it is: the file there is newer than the copy");
}

TEST_F(RestoreRunTest, EachFailureIsListedWithItsReasonAndTheRestGoOn) {
  Backed("gone.txt", "C:\\Users\\me\\gone.txt", "g");
  Backed("refused.txt", "C:\\Locked\\refused.txt", "r");
  Backed("nofolder.txt", "C:\\Locked\\sub\\nofolder.txt", "n");
  Backed("nodrive.txt", "Q:\\x\\nodrive.txt", "q");
  Backed("folder.txt", "C:\\Users\\me\\folder.txt", "f");
  Backed("fine.txt", "C:\\Users\\me\\fine.txt", "fine");
  fs.Remove(kBackup + "gone.txt");
  fs.AddDir("C:\\Locked");
  fs.RefuseChangesIn("C:\\Locked");
  fs.AddDir("C:\\Users\\me\\folder.txt");
  const RestoreSummary summary = Restore();
  EXPECT_EQ(summary.Text(), "Restored 1 files, 0 skipped, 5 failed");
  EXPECT_EQ(fs.Content("C:\\Users\\me\\fine.txt"), "fine");
  EXPECT_EQ(Why(summary, "C:\\Users\\me\\gone.txt"), "Not restored: the copy is missing from the backup folder");
  EXPECT_EQ(Why(summary, "C:\\Locked\\refused.txt"), "Not restored: error 70 - Permission denied");
  EXPECT_EQ(Why(summary, "C:\\Locked\\sub\\nofolder.txt"),
            "Not restored: the folder C:\\Locked\\sub could not be made: error 70 - Permission denied");
  EXPECT_EQ(Why(summary, "Q:\\x\\nodrive.txt"), "Not restored: the drive Q:\\ is not there");
  EXPECT_EQ(Why(summary, "C:\\Users\\me\\folder.txt"), "Not restored: a folder of that name is there");
  EXPECT_TRUE(fs.FilesUnder("C:\\Locked").empty());
}

TEST_F(RestoreRunTest, AFullDiskAsksOnceAndNoLeavesTheRest) {
  for (const bool goOn : {true, false}) {
    SCOPED_TRACE(goOn ? "go on" : "stop");
    fs = fakes::BesideFileSystem();
    fs.AddDir("C:\\Data");
    index = "";
    progress = Progress();
    progress.goOn = goOn;
    Backed("a.txt", "C:\\Users\\me\\a.txt", "aaaa");
    Backed("b.txt", "C:\\Users\\me\\b.txt", "bbbb");
    Backed("c.txt", "C:\\Users\\me\\c.txt", "cccc");
    fs.FailCopyPartWay("", kDiskFull, 2);
    const RestoreSummary summary = Restore();
    ASSERT_EQ(progress.asked.size(), 1u);
    EXPECT_NE(progress.asked[0].find("C:\\Users\\me\\a.txt"), std::string::npos);
    EXPECT_EQ(summary.failed, goOn ? 2u : 1u);
    EXPECT_EQ(summary.restored, goOn ? 1u : 0u);
    EXPECT_EQ(summary.cancelled, !goOn);
    // No part of a file under its name, and none left behind.
    EXPECT_FALSE(fs.Exists("C:\\Users\\me\\a.txt"));
    EXPECT_FALSE(fs.Exists("C:\\Users\\me\\b.txt"));
    EXPECT_EQ(fs.FilesUnder("C:\\Users").size(), goOn ? 1u : 0u);
  }
}

TEST_F(RestoreRunTest, CancelEndsBetweenTwoFilesAndKeepsWhatWasRestored) {
  Backed("a.txt", "C:\\Users\\me\\a.txt", "a");
  Backed("b.txt", "C:\\Users\\me\\b.txt", "b");
  Backed("c.txt", "C:\\Users\\me\\c.txt", "c");
  progress.cancelAfter = 2;
  const RestoreSummary summary = Restore();
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.restored, 2u);
  EXPECT_TRUE(fs.Exists("C:\\Users\\me\\b.txt"));
  EXPECT_FALSE(fs.Exists("C:\\Users\\me\\c.txt"));
  EXPECT_NE(fs.Content(kLog).find("cancelled"), std::string::npos);
}

TEST_F(RestoreRunTest, APathTooLongForTheFileSystemIsRefusedUntried) {
  const std::string deep = "C:\\" + std::string(32760, 'd') + "\\a.txt";
  Backed("a.txt", deep, "a");
  const RestoreSummary summary = Restore();
  EXPECT_EQ(summary.failed, 1u);
  EXPECT_EQ(Why(summary, deep).rfind("Not restored: the path is too long for the file system (", 0), 0u);
}

TEST_F(RestoreRunTest, TheLogHasALinePerFileAndTheSummary) {
  Backed("notes.txt", "C:\\Users\\me\\notes.txt", "n");
  Backed("gone.txt", "C:\\Users\\me\\gone.txt", "g");
  fs.Remove(kBackup + "gone.txt");
  Restore();
  const std::string log = fs.Content(kLog);
  EXPECT_EQ(log.rfind("\xEF\xBB\xBF" "Restore from D:\\Backup\\, where they came from, leaving the files that are there, started ", 0), 0u);
  EXPECT_NE(log.find("\r\n\r\nC:\\Users\\me\\notes.txt\tnotes.txt\tRestored\r\n"
                     "C:\\Users\\me\\gone.txt\tgone.txt\tNot restored: the copy is missing from the backup folder\r\n"
                     "\r\nRestored 1 files, 0 skipped, 1 failed\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(fs.openTextFiles, 0);
}

TEST_F(RestoreRunTest, ALogThatCannotBeWrittenDoesNotStopTheRestore) {
  Backed("notes.txt", "C:\\Users\\me\\notes.txt", "n");
  fs.FailOn(Op::kCreateText, kLog, kPermissionDenied);
  const RestoreSummary summary = Restore();
  EXPECT_EQ(summary.restored, 1u);
  EXPECT_EQ(summary.logFailure, kLog + ": error 70 - Permission denied");
}

// A folder of many thousand entries takes its files in batches beside the
// window: each file whole, the window told meanwhile, Cancel and a full disk
// seen after the file being written.
class RestoreIntoABigFolderTest : public RestoreRunTest {
 protected:
  static constexpr int kFiles = 300;
  RestoreIntoABigFolderTest() {
    fs.copyTakes = std::chrono::milliseconds(1);  // 300 files: 300 ms at least, many looks of the window
    for (int i = 0; i < 4100; ++i) fs.AddFile("C:\\Users\\me\\old" + std::to_string(i) + ".txt", "o");
    for (int i = 0; i < kFiles; ++i) Backed(Name(i), "C:\\Users\\me\\" + Name(i), "copy " + Name(i));
  }
  static std::string Name(int i) { return "f" + std::to_string(1000 + i) + ".txt"; }
  // The files restored are the first ones, each whole; none after them.
  void ExpectFirstRestored(std::size_t restored) {
    for (int i = 0; i < kFiles; ++i) {
      const std::string path = "C:\\Users\\me\\" + Name(i);
      if (static_cast<std::size_t>(i) < restored) EXPECT_EQ(fs.Content(path), "copy " + Name(i)) << path;
      else EXPECT_FALSE(fs.Exists(path)) << path;
    }
  }
};

TEST_F(RestoreIntoABigFolderTest, FilesGoInBatchesWithTheWindowToldMeanwhile) {
  const RestoreSummary summary = Restore();
  EXPECT_EQ(summary.restored, static_cast<std::size_t>(kFiles));
  EXPECT_FALSE(summary.cancelled);
  ExpectFirstRestored(kFiles);
  // Far fewer hand-overs than files; the files shown as they come, each once.
  EXPECT_LT(fs.handOvers, kFiles / 3);
  ASSERT_GE(progress.shown.size(), 2u);
  for (std::size_t i = 1; i < progress.shown.size(); ++i)
    EXPECT_LT(std::stoul(progress.shown[i - 1]), std::stoul(progress.shown[i])) << progress.shown[i];
  EXPECT_EQ(progress.shown.front(), "0 C:\\Users\\me\\" + Name(0));
  EXPECT_GT(progress.pulses, 0);
}

TEST_F(RestoreIntoABigFolderTest, CancelDuringABatchEndsItAfterTheFileBeingWritten) {
  progress.cancelAfter = 3;
  std::atomic<int> begun{0};
  fs.onCopy = [&begun] { ++begun; };
  progress.copiesBegun = [&begun] { return begun.load(); };
  const RestoreSummary summary = Restore();
  fakes::ExpectEndedAfterTheFileBeingWritten(summary, progress);
  EXPECT_EQ(summary.failed + summary.skipped, 0u);
  ExpectFirstRestored(summary.restored);
  EXPECT_FALSE(fs.Exists("C:\\Users\\me\\~Vuvuver.tmp"));
  EXPECT_NE(fs.Content(kLog).find("cancelled"), std::string::npos);
}

TEST_F(RestoreIntoABigFolderTest, AFullDiskDuringABatchIsAskedOnTheWindowsThreadAfterTheFile) {
  for (const bool goOn : {true, false}) {
    SCOPED_TRACE(goOn ? "go on" : "stop");
    progress = Progress();
    progress.goOn = goOn;
    for (int i = 0; i < kFiles; ++i) fs.Remove("C:\\Users\\me\\" + Name(i));
    fs.ClearFaults();
    fs.FailCopyPartWay(kBackup + Name(100), kDiskFull);
    fs.FailCopyPartWay(kBackup + Name(101), kDiskFull);
    const RestoreSummary summary = Restore();
    ASSERT_EQ(progress.asked.size(), 1u);
    EXPECT_FALSE(progress.elsewhere);
    EXPECT_NE(progress.asked[0].find("C:\\Users\\me\\" + Name(100)), std::string::npos);
    EXPECT_EQ(summary.restored, goOn ? static_cast<std::size_t>(kFiles - 2) : 100u);
    EXPECT_EQ(Why(summary, "C:\\Users\\me\\" + Name(100)).rfind("Not restored: ", 0), 0u);
    EXPECT_EQ(summary.failed, goOn ? 2u : 1u);
    EXPECT_EQ(summary.cancelled, !goOn);
    EXPECT_FALSE(fs.Exists("C:\\Users\\me\\" + Name(100)));
    if (!goOn) ExpectFirstRestored(100);
  }
}

}  // namespace
}  // namespace pelvar
