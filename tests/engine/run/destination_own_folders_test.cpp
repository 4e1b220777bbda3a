// A backup never backs up itself: the selection's folders that are the
// destination or lie inside it are left out of every run, compared as the
// file system tells folders apart, and the run log says so once.
#include "engine/run/destination_own_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/run/copy_run.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

// A folder name of 200 characters: two of them make a path past the
// platform's plain limit.
const std::string kLong(200, 'L');

TEST(DestinationOwnFolders, LeavesOutOnlyTheDestinationAndWhatLiesInsideIt) {
  struct Case {
    std::string destination;
    std::string entry;
    bool held;
  };
  const std::vector<Case> cases = {
      // The destination itself, with or without its last backslash.
      {"C:\\bb\\dst", "C:\\bb\\dst\\*.*", true},
      {"C:\\bb\\dst\\", "C:\\bb\\dst\\*.*", true},
      // Inside it: a subfolder, the versions kept there, the private folder, one file.
      {"C:\\bb\\dst\\", "C:\\bb\\dst\\old\\*.*", true},
      {"C:\\bb\\dst\\", "C:\\bb\\dst\\Versions Vuvuver\\*.*", true},
      {"C:\\bb\\dst\\", "C:\\bb\\dst\\~Vuvuver.tmp\\*.*", true},
      {"C:\\bb\\dst\\", "C:\\bb\\dst\\Index Vuvuver.txt", true},
      // As the file system compares: case and the shapes it resolves.
      {"C:\\bb\\dst\\", "c:\\BB\\Dst\\*.*", true},
      {"C:\\bb\\dst\\", "C:/bb/dst/*.*", true},
      {"C:\\bb\\dst\\", "C:\\bb\\\\dst\\.\\*.*", true},
      {"C:\\bb\\dst\\", "C:\\bb\\x\\..\\dst\\*.*", true},
      {"\\\\?\\C:\\bb\\dst\\", "C:\\bb\\dst\\*.*", true},
      // Whole folder names: a sibling with the same start, the parent, a file beside it.
      {"C:\\bb\\dst\\", "C:\\bb\\dst2\\*.*", false},
      {"C:\\bb\\dst", "C:\\bb\\dst2\\a.txt", false},
      {"C:\\bb\\dst\\", "C:\\bb\\*.*", false},
      {"C:\\bb\\dst\\", "C:\\bb\\dst.txt", false},
      {"C:\\bb\\dst\\", "D:\\bb\\dst\\*.*", false},
      {"C:\\bb\\dst\\", "C:\\bb\\dst\\..\\*.*", false},
      // A drive's root as the destination: the root and the program's own
      // folders in it, never the drive's other folders.
      {"D:\\", "D:\\*.*", true},
      {"D:", "D:\\x.txt", true},
      {"D:\\", "D:\\~Vuvuver.tmp\\*.*", true},
      {"D:\\", "d:\\versions vuvuver\\old\\*.*", true},
      {"D:\\", "D:\\any\\where\\*.*", false},
      {"D:\\", "D:\\Versions Vuvuver2\\*.*", false},
      {"D:\\", "C:\\*.*", false},
      {"\\\\srv\\share", "\\\\srv\\share\\*.*", true},
      {"\\\\srv\\share\\", "\\\\srv\\share\\docs\\*.*", false},
      // Long paths, plain and in the long form.
      {"C:\\" + kLong + "\\" + kLong + "\\", "C:\\" + kLong + "\\" + kLong + "\\sub\\*.*", true},
      {"C:\\" + kLong + "\\" + kLong, "\\\\?\\C:\\" + kLong + "\\" + kLong + "\\*.*", true},
      {"C:\\" + kLong + "\\" + kLong + "\\", "C:\\" + kLong + "\\" + kLong + "2\\*.*", false},
      // A network share, and its long form.
      {"\\\\srv\\share\\dst", "\\\\?\\UNC\\srv\\share\\dst\\*.*", true},
      {"\\\\srv\\share\\dst", "\\\\srv\\other\\dst\\*.*", false},
      // No destination holds nothing.
      {"", "C:\\bb\\*.*", false},
  };
  fakes::FakeFileSystem fs;
  const CaseFold fold = [&fs](const std::string& text) { return fs.FoldCase(text); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination + " against " + c.entry);
    EXPECT_EQ(DestinationOwnFolders(c.destination, fold).HoldsEntry(c.entry), c.held);
    EXPECT_EQ(SelectionReachesDestination({"C:\\elsewhere\\*.*", c.entry}, c.destination, fold), c.held);
  }
  // A folder given bare, without its last backslash.
  EXPECT_TRUE(DestinationOwnFolders("C:\\bb\\dst\\", fold).Holds("C:\\bb\\dst"));
  EXPECT_FALSE(DestinationOwnFolders("C:\\bb\\dst\\", fold).Holds("C:\\bb\\dst2"));
}

// The case from the field: the selection's folder and the destination
// inside it, both on the list, three runs by hand.
class OwnDestinationRunTest : public ::testing::Test {
 protected:
  OwnDestinationRunTest() {
    fs.AddDir("C:\\WINDOWS");
    fs.AddFile("C:\\bb\\a.txt", "a");
    fs.AddFile("C:\\bb\\b.txt", "b");
    fs.AddDir("C:\\bb\\dst");
    clock.now = DateTime{2026, 12, 15, 14, 5, 0, 3};
    job.entries = {"C:\\bb\\*.*", "C:\\bb\\dst\\*.*"};
    job.destinationDir = "C:\\bb\\dst";
    job.saveLog = true;
  }
  void TearDown() override { EXPECT_EQ(fs.openTextFiles, 0); }

  std::vector<std::string> Destination() const { return fs.FilesUnder("C:\\bb\\dst"); }
  std::string Log() const { return fs.Content(kLog); }

  static constexpr const char* kLog = "C:\\WINDOWS\\Log Vuvuver.txt";
  const std::string kLine = "C:\\bb\\dst\\ is the destination: its files are not backed up into it.\r\n";
  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  BackupJob job;
  CopyRun run{fs, clock, prompter, view, "C:\\WINDOWS\\"};
};

TEST_F(OwnDestinationRunTest, ThreeRunsKeepTheDestinationAsTheFirstLeftIt) {
  const std::vector<std::string> first = {"C:\\bb\\dst\\Index Vuvuver.txt", "C:\\bb\\dst\\a.txt",
                                          "C:\\bb\\dst\\b.txt"};
  for (int pass = 1; pass <= 3; ++pass) {
    SCOPED_TRACE("run " + std::to_string(pass));
    prompter.shown.clear();
    run.Run(job);
    std::vector<std::string> files = Destination();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, first);
    EXPECT_EQ(fs.Content("C:\\bb\\dst\\a.txt"), "a");
    EXPECT_TRUE(prompter.shown.empty()) << "no box, no warning";
    // Said once, before the rows; the summary counts the two sources.
    const std::string log = Log();
    EXPECT_EQ(log.find("\r\n\r\n" + kLine + "C:\\bb\\a.txt --> C:\\bb\\dst\\a.txt, status: Ok!\r\n"),
              log.find("\r\n"));
    EXPECT_EQ(log.find(kLine), log.rfind(kLine));
    EXPECT_NE(log.find("\r\nCopied 2 files, "), std::string::npos) << log;
    EXPECT_EQ(view.labels[14].rfind("Copied 2 files, ", 0), 0u) << view.labels[14];
  }
  EXPECT_EQ(job.entries, (std::vector<std::string>{"C:\\bb\\*.*", "C:\\bb\\dst\\*.*"})) << "the list as made";
}

TEST_F(OwnDestinationRunTest, EveryKindOfEntryInsideIsLeftOutAndOnlyThose) {
  fs.AddFile("C:\\bb\\dst\\old\\c.txt", "c");
  fs.AddFile("C:\\bb\\dst2\\d.txt", "d");
  job.entries = {"C:\\bb\\DST\\old\\*.*", "C:\\bb\\dst2\\*.*", "C:\\bb\\dst\\old\\c.txt", "C:\\bb\\a.txt"};
  // Each file as slow as the labels' pace, so that each one's labels show.
  view.onPendingEvents = [this] { clock.milliseconds += 50; };
  run.Run(job);
  std::vector<std::string> files = Destination();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"C:\\bb\\dst\\Index Vuvuver.txt", "C:\\bb\\dst\\a.txt",
                                             "C:\\bb\\dst\\d.txt", "C:\\bb\\dst\\old\\c.txt"}));
  EXPECT_NE(Log().find(kLine), std::string::npos);
  // No row is kept for what was left out: two rows, File 0 of 1 and File 1 of 1.
  EXPECT_NE(std::find(view.label14History.begin(), view.label14History.end(), "File 0 of 1, total: 0.00 Mb"),
            view.label14History.end());
  EXPECT_EQ(view.labels[14].rfind("Copied 2 files, ", 0), 0u) << view.labels[14];
}

TEST_F(OwnDestinationRunTest, NothingLeftOutSaysNothingAndAnUnloggedRunWritesNoLog) {
  job.entries = {"C:\\bb\\*.*"};
  run.Run(job);
  EXPECT_EQ(Log().find("is the destination"), std::string::npos) << Log();

  job.entries = {"C:\\bb\\*.*", "C:\\bb\\dst\\*.*"};
  job.saveLog = false;
  fs.Remove(kLog);
  run.Run(job);
  EXPECT_FALSE(fs.Exists(kLog));
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(OwnDestinationRunTest, ASelectionFolderAsTheDestinationCopiesNothingOntoItself) {
  job.entries = {"C:\\bb\\*.*"};
  job.destinationDir = "c:\\BB\\";
  run.Run(job);
  EXPECT_EQ(fs.Content("C:\\bb\\a.txt"), "a");
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_NE(Log().find("c:\\BB\\ is the destination: its files are not backed up into it.\r\n"), std::string::npos);
  EXPECT_EQ(view.labels[14].rfind("Copied 0 files, ", 0), 0u) << view.labels[14];
}

TEST_F(OwnDestinationRunTest, ADrivesRootAsTheDestinationStillBacksUpTheDrivesFolders) {
  fs.AddFile("D:\\top.txt", "top");
  fs.AddFile("D:\\docs\\n.txt", "n");
  job.destinationDir = "D:\\";
  job.entries = {"D:\\*.*", "D:\\docs\\*.*"};
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE("run " + std::to_string(pass));
    run.Run(job);
    std::vector<std::string> files = fs.FilesUnder("D:\\");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"D:\\Index Vuvuver.txt", "D:\\docs\\n.txt", "D:\\n.txt", "D:\\top.txt"}));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_NE(Log().find("\r\nD:\\ is the destination: its files are not backed up into it.\r\n"), std::string::npos);
    EXPECT_EQ(view.labels[14].rfind("Copied 1 files, ", 0), 0u) << view.labels[14];
  }
}

}  // namespace
}  // namespace pelvar
