// Whole runs over a destination that keeps an index: every copy keeps its
// name from run to run, none is replaced by another file, and the user is
// told of a name once, when it is given.
#include <gtest/gtest.h>

#include <map>

#include "engine/base/numbered_error.h"
#include "engine/run/copy_run.h"
#include "engine/store/copy_hash.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/fake_tray_notice.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::Op;

const char* const kLog = "C:\\WINDOWS\\Log Vuvuver.txt";
const std::string kIndex = "D:\\Safe\\Index Vuvuver.txt";
// Working folder of a run inside the destination. The index is first written here as index.tmp and
// then put in its place, and the folder is gone again when the run ends.
const std::string kFolder = "D:\\Safe\\~Vuvuver.tmp";
// The literal is split after the byte order mark because a hex escape takes in every hex digit
// that follows, and the B of Backup is one.
const std::string kHead = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
// The fixture's clock, to the minute, in the form the index uses. A test that moves the clock has
// to give Line its own time.
const std::string kNow = "2026-12-15 14:05";

// One CopyRun over one set of fakes, so that a second run in a test meets the disk, the index and
// the archive flags the first one left.
class IndexRunTest : public ::testing::Test {
 protected:
  IndexRunTest() {
    fs.AddDir("C:\\WINDOWS");
    fs.AddDir("D:\\Safe");
    clock.now = DateTime{2026, 12, 15, 14, 5, 0, 3};
    job.destinationDir = "D:\\Safe";
    job.saveLog = true;
    run.TellScheduledRunsOn(tray);
  }
  // Holds after the tests with failing reads and writes too: a run must close each text file it
  // opened, however it ended.
  void TearDown() override { EXPECT_EQ(fs.openTextFiles, 0); }

  // The boxes of the run before are dropped first, so a check for an empty list speaks of this run
  // alone. The job is read anew, with whatever the test has changed in it.
  void RunAgain() {
    prompter.shown.clear();
    run.Run(job);
  }
  // The copies in the destination, without the index.
  std::map<std::string, std::string> Copies() const {
    std::map<std::string, std::string> files;
    // "D:\Safe\" has 8 characters, so substr(8) turns D:\Safe\x.txt into x.txt.
    for (const std::string& path : fs.FilesUnder("D:\\Safe"))
      if (path != kIndex) files[path.substr(8)] = fs.Content(path);
    return files;
  }
  std::string Index() const { return fs.Content(kIndex); }
  // A line of the index; a copied one holds the hash of the copy's bytes,
  // which are those the destination holds under its name.
  std::string Line(const std::string& name, const std::string& source, const std::string& copied = kNow) const {
    // The hash is taken from the destination at the moment of the call, so expected lines are
    // built after the run they describe. An empty time stands for a name decided but not copied
    // yet, and such a line has no hash either.
    const std::string hash = copied.empty() ? "" : HashText(HashOfBytes(fs.Content("D:\\Safe\\" + name)));
    return name + "\t" + source + "\t" + copied + "\t" + hash + "\t\r\n";
  }

  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  fakes::FakeTrayNotice tray;
  // The copies these tests write over are not kept: versions_run_test keeps them.
  BackupJob job = [] {
    BackupJob j;
    j.keepVersionDays = 0;
    return j;
  }();
  // Built from the fakes above, so it has to be declared after them. The last argument is the
  // folder where the log is found.
  CopyRun run{fs, clock, prompter, view, "C:\\WINDOWS\\"};
};

TEST_F(IndexRunTest, ADestinationWithoutAnIndexIsNamedAsBeforeAndGetsOne) {
  // Yesterday's copies, made before there was an index.
  fs.AddFile("D:\\Safe\\x.txt", "old a");
  fs.AddFile("D:\\Safe\\x (2).txt", "old b");
  fs.AddFile("C:\\a\\x.txt", "a");
  fs.AddFile("C:\\b\\x.txt", "b");
  job.entries = {"C:\\a\\*.*", "C:\\b\\*.*"};

  run.Run(job);

  EXPECT_EQ(Copies(), (std::map<std::string, std::string>{{"x.txt", "a"}, {"x (2).txt", "b"}}));
  // Lines are sorted by name, not by row: the space in "x (2).txt" comes before the dot in
  // "x.txt", so the second file's line stands first.
  EXPECT_EQ(Index(), kHead + Line("x (2).txt", "C:\\b\\x.txt") + Line("x.txt", "C:\\a\\x.txt"));
  EXPECT_FALSE(fs.Exists(kFolder));
}

TEST_F(IndexRunTest, ACopyWhoseSourceIsGoneKeepsItsNameAndBytes) {
  fs.AddFile("C:\\da\\report.txt", "the only copy");
  job.entries = {"C:\\da\\*.*", "C:\\db\\*.*"};
  fs.AddDir("C:\\db");
  run.Run(job);
  EXPECT_TRUE(prompter.shown.empty());

  // Deleted by mistake; later another folder of the job gets a report.txt.
  fs.Remove("C:\\da\\report.txt");
  fs.AddFile("C:\\db\\report.txt", "another report");
  // Moves the clock so that the two lines can be told apart: the new copy gets 14:30, the one
  // whose source is gone keeps 14:05.
  clock.now.minute = 30;
  RunAgain();

  EXPECT_EQ(Copies(), (std::map<std::string, std::string>{{"report.txt", "the only copy"},
                                                          {"report (2).txt", "another report"}}));
  EXPECT_EQ(Index(), kHead + Line("report (2).txt", "C:\\db\\report.txt", "2026-12-15 14:30") +
                         Line("report.txt", "C:\\da\\report.txt"));
  EXPECT_NE(fs.Content(kLog).find("C:\\db\\report.txt kept as D:\\Safe\\report (2).txt (the name report.txt is used "
                                  "by C:\\da\\report.txt)\r\n"),
            std::string::npos);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"1 file has the same name as another file of the backup.\n"
                                                       "It was kept under a numbered name:\n\n"
                                                       "C:\\db\\report.txt -> D:\\Safe\\report (2).txt"});
  // Told once: the next run gives no name for the first time.
  RunAgain();
  EXPECT_TRUE(prompter.shown.empty());
  // The run before did write "kept as", so this holds only because each run begins its log anew.
  EXPECT_EQ(fs.Content(kLog).find("kept as"), std::string::npos);
  EXPECT_EQ(Copies()["report.txt"], "the only copy");
}

TEST_F(IndexRunTest, ANewFileEarlierInTheTableMovesNoOtherName) {
  for (bool incremental : {false, true}) {
    SCOPED_TRACE(incremental ? "incremental" : "full");
    // Assigned into the same object, because the run goes on using it. The new disk is bare, so
    // the fixture's folders have to be made again.
    fs = fakes::FakeFileSystem();
    fs.AddDir("C:\\WINDOWS");
    fs.AddDir("D:\\Safe");
    fs.AddDir("C:\\a");
    fs.AddFile("C:\\b\\notes.txt", "b");
    fs.AddFile("C:\\c\\notes.txt", "c");
    job.incremental = incremental;
    job.entries = {"C:\\a\\*.*", "C:\\b\\*.*", "C:\\c\\*.*"};
    run.Run(job);
    ASSERT_EQ(Copies(), (std::map<std::string, std::string>{{"notes.txt", "b"}, {"notes (2).txt", "c"}}));

    // This row now comes before the other two. By table order alone it would take notes.txt and
    // push b and c one number on, and their copies would be written over with other files' bytes.
    fs.AddFile("C:\\a\\notes.txt", "a");
    RunAgain();

    EXPECT_EQ(Copies(), (std::map<std::string, std::string>{
                            {"notes.txt", "b"}, {"notes (2).txt", "c"}, {"notes (3).txt", "a"}}));
    EXPECT_EQ(Index(), kHead + Line("notes (2).txt", "C:\\c\\notes.txt") + Line("notes (3).txt", "C:\\a\\notes.txt") +
                           Line("notes.txt", "C:\\b\\notes.txt"));
    // rfind from position 0 asks whether the label starts with the text. The first incremental run
    // cleared the archive flags of b and c, so the second copies just the new file; a full run
    // copies all three.
    EXPECT_EQ(view.labels[14].rfind(incremental ? "Copied 1 files" : "Copied 3 files", 0), 0u) << view.labels[14];
  }
}

TEST_F(IndexRunTest, AFileTheIndexDoesNotKnowIsNotWrittenOver) {
  fs.AddFile("C:\\a\\a.txt", "a");
  job.entries = {"C:\\a\\*.*"};
  run.Run(job);
  // The first run has made an index that lists a.txt alone. That is what sets this apart from a
  // destination without an index, where a file of the same name is simply written over.
  fs.AddFile("D:\\Safe\\x.txt", "the user's own");
  fs.AddFile("C:\\a\\x.txt", "a new source");
  RunAgain();
  EXPECT_EQ(Copies(), (std::map<std::string, std::string>{
                          {"a.txt", "a"}, {"x.txt", "the user's own"}, {"x (2).txt", "a new source"}}));
  EXPECT_NE(fs.Content(kLog).find("(the name x.txt is used by D:\\Safe\\x.txt)"), std::string::npos);
}

TEST_F(IndexRunTest, OneSourceNamedTwiceOrSpeltAnotherWayKeepsItsOneName) {
  fs.AddFile("C:\\Docs\\Notes.txt", "notes");
  fs.AddFile("C:\\Other\\notes.txt", "other");
  // Notes.txt enters the table twice, by its path and through its folder, and both rows share one
  // name. The other notes.txt differs from it in case only, which still counts as the same name,
  // so it gets a number.
  job.entries = {"C:\\Docs\\Notes.txt", "C:\\Docs\\*.*", "C:\\Other\\*.*"};
  run.Run(job);
  EXPECT_EQ(Copies(), (std::map<std::string, std::string>{{"Notes.txt", "notes"}, {"notes (2).txt", "other"}}));
  EXPECT_EQ(Index(), kHead + Line("notes (2).txt", "C:\\Other\\notes.txt") + Line("Notes.txt", "C:\\Docs\\Notes.txt"));

  // The same files, their paths typed in another case: the same names; the
  // index takes the spelling of today.
  job.entries = {"c:\\other\\NOTES.TXT", "c:\\docs\\notes.TXT"};
  RunAgain();
  // The entries now come in the opposite order, so table order would have swapped the names. The
  // copies also keep their old spelling, though the source paths are typed differently.
  EXPECT_EQ(Copies(), (std::map<std::string, std::string>{{"Notes.txt", "notes"}, {"notes (2).txt", "other"}}));
  EXPECT_EQ(Index(), kHead + Line("notes (2).txt", "c:\\other\\NOTES.TXT") + Line("Notes.txt", "c:\\docs\\notes.TXT"));
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(IndexRunTest, LinesThatCannotBeReadAreKeptAndBlockNothing) {
  fs.AddFile(kIndex, kHead + "written by hand\r\n" + Line("a.txt", "C:\\a\\a.txt", "2026-12-01 08:00") +
                         "\xFF\xFE broken\tC:\\x\r\n");
  fs.AddFile("C:\\a\\a.txt", "a");
  fs.AddFile("C:\\b\\b.txt", "b");
  job.entries = {"C:\\a\\*.*", "C:\\b\\*.*"};
  run.Run(job);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(Copies(), (std::map<std::string, std::string>{{"a.txt", "a"}, {"b.txt", "b"}}));
  // Readable lines come first, sorted and with today's time. The others follow in their old order
  // with their bytes unchanged, even those that are not valid UTF-8.
  EXPECT_EQ(Index(), kHead + Line("a.txt", "C:\\a\\a.txt") + Line("b.txt", "C:\\b\\b.txt") + "written by hand\r\n" +
                         "\xFF\xFE broken\tC:\\x\r\n");
}

TEST_F(IndexRunTest, AnIndexThatCannotBeWrittenLetsTheRunGoOnAndIsToldOnce) {
  struct Case {
    const char* what;
    Op op;
    std::string path;
    int number;
    std::string error;
  };
  // The first case fails while index.tmp is being filled, the second when it is to take the place
  // of the index. Both must leave neither an index nor the working folder behind.
  const Case cases[] = {
      {"a full disk", Op::kWrite, kFolder + "\\index.tmp", kDiskFull, "error 61 - Disk full"},
      {"a read-only index", Op::kReplace, kIndex, kPathFileAccess, "error 75 - Path/File access error"},
  };
  for (const Case& c : cases) {
    for (bool scheduled : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (scheduled ? ", scheduled" : ", by hand"));
      fs = fakes::FakeFileSystem();
      fs.AddDir("C:\\WINDOWS");
      fs.AddDir("D:\\Safe");
      fs.AddFile("C:\\a\\a.txt", "a");
      fs.AddFile("C:\\a\\b.txt", "b");
      job.entries = {"C:\\a\\*.*"};
      // Given without a count, the failure lasts, so it meets each attempt of the run to write the
      // index and not just the first.
      fs.FailOn(c.op, c.path, c.number);
      prompter.shown.clear();
      tray.balloons.clear();
      std::string logAtBox;
      // Takes the log as it stands when the box opens. If the box came before the summary, this
      // text would be shorter than the finished log.
      prompter.onShow = [&] { logAtBox = fs.Content(kLog); };

      scheduled ? run.RunScheduled(job) : run.Run(job);
      // Taken off before the pass ends, since the lambda refers to logAtBox, which is gone after
      // it.
      prompter.onShow = nullptr;

      EXPECT_EQ(Copies(), (std::map<std::string, std::string>{{"a.txt", "a"}, {"b.txt", "b"}}));
      EXPECT_FALSE(fs.Exists(kIndex));
      EXPECT_FALSE(fs.Exists(kFolder));
      const std::string line = "The index " + kIndex + " was not written: " + c.error + "\r\n";
      // The line stands twice, as the index is written before the first copy, with the names, and
      // after the last, with the times. The user still gets a single box.
      EXPECT_EQ(fs.Content(kLog),
                "Initializing backup at 12/15/2026 14:05:00\r\n\r\n" + line +
                    "C:\\a\\a.txt --> D:\\Safe\\a.txt, status: Ok!\r\nC:\\a\\b.txt --> D:\\Safe\\b.txt, status: Ok!\r\n" +
                    line + "\r\nCopied 2 files, 0.00 Mb, from 14:05 to 14:05 of 12/15/2026.\r\n");
      const std::string told = "The index of the backup could not be written (" + c.error + "):\n\n" + kIndex +
                               "\n\nThe files were still copied.";
      // Nobody watches a scheduled run: its log tells.
      EXPECT_TRUE(tray.balloons.empty());
      if (scheduled) {
        EXPECT_TRUE(prompter.shown.empty());
      } else {
        EXPECT_EQ(prompter.Texts(), std::vector<std::string>{told});
        EXPECT_EQ(logAtBox, fs.Content(kLog)) << "the box comes once the summary is written";
      }
    }
  }
}

TEST_F(IndexRunTest, AnIndexThatCannotBeReadIsLeftAsItIsAndNoFileIsWrittenOver) {
  const std::string kept = kHead + Line("a.txt", "C:\\a\\a.txt", "2026-12-01 08:00");
  fs.AddFile(kIndex, kept);
  fs.AddFile("D:\\Safe\\a.txt", "the copy of before");
  fs.AddFile("C:\\a\\a.txt", "a, changed");
  fs.AddFile("C:\\a\\b.txt", "b");
  job.entries = {"C:\\a\\*.*"};
  // The index exists but its bytes cannot be had, so the run cannot tell whose copy a.txt is. It
  // treats it as a stranger's file and gives the changed source the name a (2).txt.
  fs.FailOn(Op::kReadBytes, kIndex, kPermissionDenied);

  run.Run(job);

  EXPECT_EQ(Copies(), (std::map<std::string, std::string>{
                          {"a.txt", "the copy of before"}, {"a (2).txt", "a, changed"}, {"b.txt", "b"}}));
  // Writing a new index here would lose the names and times of the old one, so it must stay byte
  // for byte the same.
  EXPECT_EQ(Index(), kept);
  EXPECT_NE(fs.Content(kLog).find("The index " + kIndex + " could not be read: error 70 - Permission denied"),
            std::string::npos);
  ASSERT_EQ(prompter.shown.size(), 2u) << "the numbered name, and the index";
  EXPECT_EQ(prompter.shown[1].text, "The index of the backup could not be read (error 70 - Permission denied):\n\n" +
                                        kIndex + "\n\nIt was left as it is. The files were still copied, none over a "
                                                 "file of the destination.");
}

TEST_F(IndexRunTest, ARunEndedBetweenTwoFilesLeavesNoCopyTheIndexDoesNotName) {
  fs.AddFile("C:\\a\\a.txt", "a");
  fs.AddFile("C:\\b\\a.txt", "second a");
  fs.AddFile("C:\\b\\c.txt", "c");
  job.entries = {"C:\\a\\*.*", "C:\\b\\*.*"};
  fakes::FakeFileSystem ended;  // the destination as the process left it
  // Keeps a picture of the disk in the middle of the run. From the second call on the disk is
  // copied until a picture holds a file in the destination; later calls leave that one alone.
  view.onPendingEvents = [&] {
    if (view.pendingEventCalls >= 2 && ended.FilesUnder("D:\\Safe").empty()) ended = fs;
  };

  run.Run(job);

  const std::string index = ended.Content("D:\\Safe\\Index Vuvuver.txt");
  for (const std::string& path : ended.FilesUnder("D:\\Safe")) {
    if (path == kIndex) continue;
    // The newline before and the tab after make the name match the whole first column, so a name
    // that merely occurs in a source path does not count. The header line gives the first entry
    // its newline.
    EXPECT_NE(index.find("\n" + path.substr(8) + "\t"), std::string::npos) << path << " is not in\n" << index;
  }
  EXPECT_EQ(ended.Content("D:\\Safe\\a.txt"), "a");
  // Every name decided is there, the copies not made yet too; the times
  // come with the write at the end.
  EXPECT_EQ(index, kHead + Line("a (2).txt", "C:\\b\\a.txt", "") + Line("a.txt", "C:\\a\\a.txt", "") +
                       Line("c.txt", "C:\\b\\c.txt", ""));
  EXPECT_EQ(fs.Content(kIndex), kHead + Line("a (2).txt", "C:\\b\\a.txt") + Line("a.txt", "C:\\a\\a.txt") +
                                    Line("c.txt", "C:\\b\\c.txt"));
}

TEST_F(IndexRunTest, AScheduledRunTellsOfNewNamesInABalloon) {
  fs.AddFile("C:\\a\\x.txt", "a");
  fs.AddFile("C:\\b\\x.txt", "b");
  fs.AddFile("C:\\c\\x.txt", "c");
  job.entries = {"C:\\a\\*.*", "C:\\b\\*.*"};

  run.RunScheduled(job);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(tray.balloons, std::vector<std::string>{"Pelvar Backup / 1 file has the same name as another file of "
                                                    "the backup.\nIt was kept under a numbered name: x (2).txt."});
  // With a third folder only its own file gets a name for the first time, so the balloon still
  // says 1 file and leaves out x (2).txt, told in the run before.
  job.entries.push_back("C:\\c\\*.*");
  tray.balloons.clear();
  run.RunScheduled(job);
  EXPECT_EQ(tray.balloons, std::vector<std::string>{"Pelvar Backup / 1 file has the same name as another file of "
                                                    "the backup.\nIt was kept under a numbered name: x (3).txt."});
  tray.balloons.clear();
  run.RunScheduled(job);
  EXPECT_TRUE(tray.balloons.empty());
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(Copies(), (std::map<std::string, std::string>{{"x.txt", "a"}, {"x (2).txt", "b"}, {"x (3).txt", "c"}}));
}

}  // namespace
}  // namespace pelvar
