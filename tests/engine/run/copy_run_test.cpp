#include "engine/run/copy_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/numbered_error.h"
#include "engine/run/run_log.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeClock;
using fakes::FakeFileSystem;
using fakes::FakeRunView;
using fakes::Op;
using fakes::ScriptedPrompter;

const char* const kLog = "C:\\WINDOWS\\Log Vuvuver.txt";
const std::string kHeader = "Initializing backup at 12/15/2026 14:05:00\r\n\r\n";
const std::string kNotFound = "ERROR: 53 - File not found";
// The run's private folder in the destination, and the copy being made in it.
const char* const kFolder = "D:\\Safe\\~Vuvuver.tmp";
const char* const kCopyInFolder = "D:\\Safe\\~Vuvuver.tmp\\copy.tmp";

std::string Line(const std::string& source, const std::string& target) {
  return source + " --> " + target + ", status: ";
}

std::string Summary(int files, const std::string& mb = "0.00") {
  return "Copied " + std::to_string(files) + " files, " + mb + " Mb, from 14:05 to 14:05 of 12/15/2026.";
}

class CopyRunTest : public ::testing::Test {
 protected:
  CopyRunTest() {
    fs.AddDir("C:\\WINDOWS");
    fs.AddDir("D:\\Safe");
    clock.now = DateTime{2026, 12, 15, 14, 5, 0, 3};
    job.destinationDir = "D:\\Safe\\";
    job.saveLog = true;
  }

  void TearDown() override {
    EXPECT_EQ(fs.openTextFiles, 0) << "a log was left open";
    EXPECT_FALSE(run.InProgress());
    EXPECT_FALSE(view.busy);
    if (!view.captions.empty()) {
      EXPECT_EQ(view.Caption(), "Auto Backup");
    }
  }

  std::string Log() const { return fs.Content(kLog); }
  size_t CallsOf(const std::string& call) const {
    return static_cast<size_t>(std::count(fs.calls.begin(), fs.calls.end(), call));
  }
  // Copies put in place as `target`.
  size_t PutInPlace(const std::string& target) const { return CallsOf("Replace " + std::string(kCopyInFolder) + " " + target); }
  // Runs `action` when the copy loop reaches row `index`.
  void AtRow(int index, std::function<void()> action) {
    view.onPendingEvents = [this, index, action] {
      if (view.pendingEventCalls == index + 1) action();
    };
  }

  FakeFileSystem fs;
  FakeClock clock;
  ScriptedPrompter prompter;
  FakeRunView view;
  // The copies these tests write over are not kept: versions_run_test keeps them.
  BackupJob job = [] {
    BackupJob j;
    j.keepVersionDays = 0;
    return j;
  }();
  CopyRun run{fs, clock, prompter, view, "C:\\WINDOWS\\"};
};

TEST_F(CopyRunTest, CopiesEveryRowFlatAndReportsIt) {
  fs.AddFile("C:\\a.txt", "new a");
  fs.AddFile("D:\\Safe\\a.txt", "old a");
  fs.AddFile("C:\\docs\\x.txt", "docs x");
  fs.AddFile("C:\\docs\\y.txt", "docs y");
  fs.AddDir("C:\\empty\\sub");
  fs.AddFile("C:\\other\\x.txt", "other x");
  job.entries = {"C:\\a.txt", "C:\\docs\\*.*", "C:\\empty\\*.*", "C:\\other\\x.txt"};

  run.Run(job);

  EXPECT_EQ(fs.Content("D:\\Safe\\a.txt"), "new a");
  EXPECT_EQ(fs.Content("D:\\Safe\\x.txt"), "docs x");
  EXPECT_EQ(fs.Content("D:\\Safe\\x (2).txt"), "other x");  // a second x.txt is kept beside the first
  EXPECT_EQ(fs.Content("D:\\Safe\\y.txt"), "docs y");
  EXPECT_EQ(fs.FilesUnder("D:\\Safe").size(), 5u);  // and the index
  EXPECT_EQ(Log(), kHeader + Line("C:\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n" +
                       Line("C:\\docs\\x.txt", "D:\\Safe\\x.txt") + "Ok!\r\n" +
                       Line("C:\\docs\\y.txt", "D:\\Safe\\y.txt") + "Ok!\r\n" +
                       Line("C:\\other\\x.txt", "D:\\Safe\\x (2).txt") + "Ok!\r\n" +
                       "C:\\other\\x.txt kept as D:\\Safe\\x (2).txt (the name x.txt is used by C:\\docs\\x.txt)\r\n" +
                       "\r\n" + Summary(4) + "\r\n");
  // Zero-based against the last index; the empty row (3) counts but shows nothing.
  EXPECT_EQ(view.label14History,
            (std::vector<std::string>{"File 0 of 4", "File 0 of 4, total: 0.00 Mb", "File 1 of 4",
                                      "File 1 of 4, total: 0.00 Mb", "File 2 of 4", "File 2 of 4, total: 0.00 Mb",
                                      "File 4 of 4", "File 4 of 4, total: 0.00 Mb", Summary(4)}));
  EXPECT_EQ(view.pendingEventCalls, 5);
  EXPECT_EQ(view.captions,
            (std::vector<std::string>{"Creating file list...", "Doing the backup...", "Auto Backup"}));
  EXPECT_EQ(view.tabs, std::vector<int>{3});
  EXPECT_EQ(view.pointerHistory, (std::vector<bool>{true, false}));
  for (int label = 10; label <= 13; ++label) EXPECT_EQ(view.labels[label], "") << label;
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"1 file has the same name as another file of the backup.\n"
                                                       "It was kept under a numbered name:\n\n"
                                                       "C:\\other\\x.txt -> D:\\Safe\\x (2).txt"});
}

TEST_F(CopyRunTest, SummaryCountsMegabytesAndNamesTheStartDate) {
  fs.AddSizedFile("C:\\Data\\one.bin", 1 << 20);
  fs.AddSizedFile("C:\\Data\\half.bin", 1 << 19);
  job.entries = {"C:\\Data\\one.bin", "C:\\Data\\half.bin"};
  job.destinationDir = "D:\\Safe";  // the run adds the backslash
  clock.now = DateTime{2026, 12, 15, 23, 59, 0, 3};
  AtRow(1, [&] { clock.now = DateTime{2026, 12, 16, 0, 1, 0, 4}; });
  job.saveLog = false;

  run.Run(job);

  EXPECT_TRUE(fs.Exists("D:\\Safe\\half.bin"));
  EXPECT_EQ(view.labels[14], "Copied 2 files, 1.50 Mb, from 23:59 to 00:01 of 12/15/2026.");
  EXPECT_EQ(view.label14History[1], "File 0 of 1, total: 1.00 Mb");
  EXPECT_EQ(view.label14History[3], "File 1 of 1, total: 1.50 Mb");
  EXPECT_FALSE(fs.Exists(kLog));
}

TEST_F(CopyRunTest, EmptySelectionFinishesAtOnce) {
  job.entries = {};
  run.Run(job);
  EXPECT_EQ(Log(), kHeader + "\r\n" + Summary(0) + "\r\n");
  EXPECT_EQ(view.labels[14], Summary(0));
  EXPECT_EQ(view.pendingEventCalls, 0);
}

TEST_F(CopyRunTest, IncrementalCopiesOnlyMarkedFilesAndClearsTheirArchiveFlag) {
  fs.AddFile("C:\\src\\zero.txt", "z", 0);
  fs.AddFile("C:\\src\\arch.txt", "a", kArchive);
  fs.AddFile("C:\\src\\ro.txt", "r", kReadOnly);
  job.entries = {"C:\\src\\*.*"};
  job.incremental = true;
  const std::string invalid = "ERROR: 5 - Invalid procedure call or argument";

  run.Run(job);

  EXPECT_FALSE(fs.Exists("D:\\Safe\\zero.txt"));
  EXPECT_EQ(fs.Attributes("C:\\src\\arch.txt"), 0);
  EXPECT_EQ(fs.Attributes("C:\\src\\ro.txt"), kReadOnly);  // refused with 5, silently
  EXPECT_EQ(Log(), kHeader + Line("C:\\src\\arch.txt", "D:\\Safe\\arch.txt") + "Ok!\r\n" +
                       Line("C:\\src\\ro.txt", "D:\\Safe\\ro.txt") + invalid + "Ok!\r\n" + "\r\n" + Summary(2) +
                       "\r\n");
  EXPECT_TRUE(prompter.shown.empty());

  // Next run: arch.txt is no longer marked; the read-only copy of ro.txt left
  // in the destination fails with 75 once, loses its read-only flag and is
  // overwritten.
  fs.AddFile("C:\\src\\ro.txt", "r2", kReadOnly);
  run.Run(job);

  EXPECT_EQ(fs.Content("D:\\Safe\\ro.txt"), "r2");
  const std::string ro = Line("C:\\src\\ro.txt", "D:\\Safe\\ro.txt");
  EXPECT_EQ(Log(), kHeader + ro + "ERROR: 75 - Path/File access error" + ro + invalid + "Ok!\r\n" + "\r\n" +
                       Summary(1) + "\r\n");
  EXPECT_TRUE(prompter.shown.empty());
}

// The destination holds the old copy or the new one, never a part, and no
// temporary file is left by any outcome, nor there while a question is up
// (the close query may end the process then) or between two files.
TEST_F(CopyRunTest, FailedCopyLeavesTheOldCopyWholeAndNoTemporaryFile) {
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> fault;
    int sourceAttributes;
    std::vector<Answer> answers;
    std::string content;  // of D:\Safe\b.txt afterwards ("" for none)
    std::string bRow;     // the log between the prefix of b.txt and the next row
    bool olderCopy = true;
  };
  const std::string b = Line("C:\\Data\\b.txt", "D:\\Safe\\b.txt");
  const std::vector<Case> cases = {
      {"disk full part-way, No", [](FakeFileSystem& f) { f.FailCopyPartWay("C:\\Data\\b.txt", kDiskFull); },
       kArchive, {Answer::kNo}, "old b", "ERROR: 61 - Disk full"},
      {"disk full part-way, Yes", [](FakeFileSystem& f) { f.FailCopyPartWay("C:\\Data\\b.txt", kDiskFull); },
       kArchive, {Answer::kYes}, "new bytes of b", "ERROR: 61 - Disk full" + b + "Ok!\r\n"},
      {"replace refused, No", [](FakeFileSystem& f) { f.FailOn(Op::kReplace, "D:\\Safe\\b.txt", kPermissionDenied, 1); },
       kArchive, {Answer::kNo}, "old b", "ERROR: 70 - Permission denied"},
      // The copy of a read-only source is read-only, and must still go.
      {"read-only source, replace refused, No",
       [](FakeFileSystem& f) { f.FailOn(Op::kReplace, "D:\\Safe\\b.txt", kDeviceIO, 1); }, kReadOnly, {Answer::kNo},
       "old b", "ERROR: 57 - Device I/O error"},
      // Without an older copy the part made under the file's own name goes too.
      {"no older copy, disk full part-way", [](FakeFileSystem& f) { f.FailCopyPartWay("C:\\Data\\b.txt", kDiskFull); },
       kReadOnly, {Answer::kNo}, "", "ERROR: 61 - Disk full", false},
      // A failure before the copy began leaves an older copy alone.
      {"source refused, older copy", [](FakeFileSystem& f) { f.FailOn(Op::kCopy, "C:\\Data\\b.txt", kPermissionDenied, 1); },
       kArchive, {Answer::kNo}, "old b", "ERROR: 70 - Permission denied"},
      // 75: the read-only copy in the destination loses that attribute, once.
      {"read-only copy in the destination",
       [](FakeFileSystem& f) { f.SetAttributesDirect("D:\\Safe\\b.txt", kReadOnly | kArchive); }, kArchive, {},
       "new bytes of b", "ERROR: 75 - Path/File access error" + b + "Ok!\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.AddDir("C:\\WINDOWS");
    files.AddFile("C:\\Data\\a.txt", "a");
    files.AddFile("C:\\Data\\b.txt", "new bytes of b", c.sourceAttributes);
    files.AddFile("C:\\Data\\c.txt", "c");
    files.AddDir("D:\\Safe");
    if (c.olderCopy) files.AddFile("D:\\Safe\\b.txt", "old b");
    files.AddFile("D:\\Safe\\~Vuvuver.tmp", "left by a killed run", kReadOnly);
    c.fault(files);
    ScriptedPrompter asked;
    asked.answers = {c.answers.begin(), c.answers.end()};
    // Whatever is in the folder, or beside the copies under a temporary name.
    std::vector<std::string> tempSeen;
    auto watch = [&] {
      for (const std::string& f : files.FilesUnder(kFolder)) tempSeen.push_back(f);
      if (files.Exists(kFolder) && !files.IsDir(kFolder)) tempSeen.push_back(kFolder);
    };
    asked.onShow = watch;
    FakeRunView shown;
    shown.onPendingEvents = watch;
    job.entries = {"C:\\Data\\*.*"};

    CopyRun(files, clock, asked, shown, "C:\\WINDOWS\\").Run(job);

    EXPECT_EQ(files.Exists("D:\\Safe\\b.txt"), !c.content.empty());
    EXPECT_EQ(files.Content("D:\\Safe\\b.txt"), c.content);
    EXPECT_EQ(tempSeen, std::vector<std::string>{});
    EXPECT_FALSE(files.Exists(kFolder));
    const bool stopped = !c.answers.empty() && c.answers.back() == Answer::kNo;
    std::vector<std::string> left = {"D:\\Safe\\Index Vuvuver.txt", "D:\\Safe\\a.txt"};
    if (!c.content.empty()) left.insert(c.olderCopy ? left.begin() : left.end(), "D:\\Safe\\b.txt");
    if (!stopped) left.push_back("D:\\Safe\\c.txt");
    EXPECT_EQ(files.FilesUnder("D:\\Safe"), left);
    EXPECT_EQ(asked.shown.size(), c.answers.size());
    const std::string tail = stopped ? std::string("\r\n") + Summary(1)
                                     : Line("C:\\Data\\c.txt", "D:\\Safe\\c.txt") + "Ok!\r\n\r\n" + Summary(3);
    EXPECT_EQ(files.Content(kLog),
              kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n" + b + c.bRow + tail + "\r\n");
  }
}

// The close query ends the process while the window answers, between two
// files: what it leaves is the copies made so far, whole, and at most the
// empty folder, which the next run removes.
TEST_F(CopyRunTest, RunEndedBetweenTwoFilesLeavesAtMostTheEmptyFolder) {
  fs.AddFile("C:\\Data\\a.txt", "new a");
  fs.AddFile("C:\\Data\\b.txt", "new b");
  fs.AddFile("D:\\Safe\\a.txt", "old a");
  job.entries = {"C:\\Data\\*.*"};
  FakeFileSystem ended;  // the destination as the process left it
  AtRow(1, [&] { ended = fs; });

  run.Run(job);

  EXPECT_TRUE(ended.IsDir(kFolder));
  EXPECT_TRUE(ended.FilesUnder(kFolder).empty());
  // The index, written before the first copy, names every copy there.
  EXPECT_EQ(ended.FilesUnder("D:\\Safe"), (std::vector<std::string>{"D:\\Safe\\a.txt", "D:\\Safe\\Index Vuvuver.txt"}));
  EXPECT_EQ(ended.Content("D:\\Safe\\a.txt"), "new a");
  EXPECT_FALSE(fs.Exists(kFolder));

  FakeRunView next;
  CopyRun(ended, clock, prompter, next, "C:\\WINDOWS\\").Run(job);
  EXPECT_FALSE(ended.Exists(kFolder));
  EXPECT_EQ(ended.FilesUnder("D:\\Safe"),
            (std::vector<std::string>{"D:\\Safe\\a.txt", "D:\\Safe\\Index Vuvuver.txt", "D:\\Safe\\b.txt"}));
  EXPECT_EQ(ended.Content("D:\\Safe\\b.txt"), "new b");
  EXPECT_EQ(next.labels[14], Summary(2));
  EXPECT_TRUE(prompter.shown.empty());
}

// A destination that takes no folder: the copies go as before, and the
// user sees and reads the same.
TEST_F(CopyRunTest, DestinationRefusingTheFolderIsCopiedToWithoutAWord) {
  fs.AddFile("C:\\Data\\a.txt", "new a");
  fs.AddFile("C:\\Data\\b.txt", "new b");
  fs.AddFile("D:\\Safe\\a.txt", "old a");
  job.entries = {"C:\\Data\\*.*"};
  fs.FailOn(Op::kMakeDirectory, kFolder, kPermissionDenied);

  run.Run(job);

  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(fs.Content("D:\\Safe\\a.txt"), "new a");
  EXPECT_EQ(fs.Content("D:\\Safe\\b.txt"), "new b");
  EXPECT_EQ(fs.FilesUnder("D:\\Safe"),
            (std::vector<std::string>{"D:\\Safe\\a.txt", "D:\\Safe\\Index Vuvuver.txt", "D:\\Safe\\b.txt"}));
  EXPECT_TRUE(fs.DirsUnder("D:\\Safe").empty());
  EXPECT_EQ(Log(), kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n" +
                       Line("C:\\Data\\b.txt", "D:\\Safe\\b.txt") + "Ok!\r\n\r\n" + Summary(2) + "\r\n");
}

TEST_F(CopyRunTest, IncrementalCopyThatFailsLeavesTheFileMarkedAndUncounted) {
  fs.AddFile("C:\\Data\\a.txt", "a", kArchive | 0x2000);
  fs.AddFile("C:\\Data\\b.txt", "b", kArchive);
  job.entries = {"C:\\Data\\*.*"};
  job.incremental = true;
  struct Case { int number; std::string error; };
  for (const Case& c : {Case{kBadFileName, "ERROR: 52 - Bad file name or number"},
                        Case{kFileNotFound, "ERROR: 53 - File not found"}}) {
    SCOPED_TRACE(c.number);
    fs.FailOn(Op::kCopy, "C:\\Data\\a.txt", c.number, 1);
    prompter.shown.clear();

    run.Run(job);

    // Warned about and passed over: neither marked as backed up nor counted.
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(fs.Attributes("C:\\Data\\a.txt"), kArchive | 0x2000);
    EXPECT_FALSE(fs.Exists("D:\\Safe\\a.txt"));
    EXPECT_EQ(Log(), kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + c.error + "\r\n" +
                         Line("C:\\Data\\b.txt", "D:\\Safe\\b.txt") + "Ok!\r\n\r\n" + Summary(1) + "\r\n");
    EXPECT_EQ(fs.Attributes("C:\\Data\\b.txt"), 0);
    fs.SetAttributesDirect("C:\\Data\\b.txt", kArchive);
  }
  fs.SetAttributesDirect("C:\\Data\\b.txt", 0);
  // The next run takes it up again.
  run.Run(job);
  EXPECT_EQ(fs.Content("D:\\Safe\\a.txt"), "a");
  EXPECT_EQ(fs.Attributes("C:\\Data\\a.txt"), 0x2000);
  EXPECT_EQ(view.labels[14], Summary(1));
}

// A source that is not there is never a destination problem: a warning, and
// the run goes on with the next entry or row.
TEST_F(CopyRunTest, MissingSourceFolderOrDriveIsWarnedAboutAndTheRunGoesOn) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  fs.AddFile("C:\\Data\\c.txt", "c");
  job.entries = {"C:\\Data\\a.txt", "C:\\Gone\\b.txt", "C:\\Gone\\*.*", "Q:\\*.*", "C:\\Data\\c.txt"};
  // The platform says "path not found" when the folder of a file is missing.
  fs.FailOn(Op::kFileLength, "C:\\Gone\\b.txt", kPathNotFound, 1);
  const std::string warning = "File not found! (erro 53)\n\n";

  run.Run(job);

  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{warning + "C:\\Gone\\b.txt", warning + "C:\\Gone\\*.*", warning + "Q:\\*.*"}));
  for (const auto& m : prompter.shown) EXPECT_EQ(m.buttons, Buttons::kOk);
  const std::string a = Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt"), c = Line("C:\\Data\\c.txt", "D:\\Safe\\c.txt");
  EXPECT_EQ(Log(), kHeader + a + "Ok!\r\n" + c + "Ok!\r\n\r\n" + Summary(2) + "\r\n");

  // A folder gone between the expansion and the copy (76 or 68 from the
  // attribute read) skips that row, on its own line.
  for (int number : {kPathNotFound, kDeviceUnavailable}) {
    SCOPED_TRACE(number);
    prompter.shown.clear();
    job.entries = {"C:\\Data\\a.txt", "C:\\Data\\c.txt"};
    fs.FailOn(Op::kGetAttributes, "C:\\Data\\a.txt", number, 1);
    fs.Remove("D:\\Safe\\a.txt");
    run.Run(job);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{warning + "C:\\Data\\a.txt"});
    EXPECT_FALSE(fs.Exists("D:\\Safe\\a.txt"));
    EXPECT_EQ(Log(), kHeader + a + kNotFound + "\r\n" + c + "Ok!\r\n\r\n" + Summary(1) + "\r\n");
  }
}

TEST_F(CopyRunTest, LongStepsLetTheWindowAnswerEvery25Ms) {
  for (int i = 0; i < 1000; ++i) fs.AddFile("C:\\many\\f" + std::to_string(i) + ".txt");
  job.entries = {"C:\\many\\*.*", "C:\\many\\f1.txt"};
  job.saveLog = false;
  BackupJob other = job;
  int duringExpansion = 0;
  std::uint64_t lastEvents = 0, longestWait = 0;
  view.onPendingEvents = [&] {
    // The clock's time as it stands (reading it through the clock would move it).
    longestWait = std::max(longestWait, clock.milliseconds - lastEvents);
    lastEvents = clock.milliseconds;
    if (view.Caption() != "Creating file list...") return;
    ++duringExpansion;
    run.Run(other);  // a tick let through: it starts nothing
  };
  struct Case { int msPerCall; int least, most; };
  // One clock reading per file: at 1 ms each, 1001 files are about 40 slices of 25 ms.
  // The naming of the rows, under the same caption, reads the clock now and
  // then too: every 256 rows in each of its passes over the rows and the
  // index, and between two passes.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 39, 44}, Case{100, 1000, 1045}}) {
    SCOPED_TRACE(c.msPerCall);
    clock.millisecondsPerCall = c.msPerCall;
    duringExpansion = 0;
    view.captions.clear();
    view.pendingEventCalls = 0;
    lastEvents = clock.milliseconds;
    longestWait = 0;

    run.Run(job);

    EXPECT_GE(duringExpansion, c.least);
    EXPECT_LE(duringExpansion, c.most);
    // And once per row, as before, and now and then between the steps
    // before the first copy (the log, the private folder, the listing of
    // the destination) and while the index is written (before and after
    // the copies; one piece each time).
    EXPECT_GE(view.pendingEventCalls, duringExpansion + 1001);
    EXPECT_LE(view.pendingEventCalls, duringExpansion + 1001 + 7);
    EXPECT_EQ(view.captions,
              (std::vector<std::string>{"Creating file list...", "Doing the backup...", "Auto Backup"}));
    EXPECT_EQ(view.labels[14], Summary(1001));
    // From one step to the next the wait counts on from the window's last
    // chance: it never waits for two steps' slices in a row.
    if (c.msPerCall == 1) {
      EXPECT_LE(longestWait, 25u + 1u);
    }
  }
}

TEST_F(CopyRunTest, RetryFileRepeatsTheCopyStepOnTheSameLine) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  fs.AddFile("C:\\Data\\b.txt", "b");
  job.entries = {"C:\\Data\\a.txt", "C:\\Data\\b.txt"};
  fs.FailOn(Op::kCopy, "C:\\Data\\b.txt", kDiskFull, 1);
  prompter.answers = {Answer::kYes};

  run.Run(job);

  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Destiny disk full! (error 61)\n\nWhile trying to copy:\nC:\\Data\\b.txt\nto\nD:\\Safe\\b.txt\n\nTry again?");
  const std::string b = Line("C:\\Data\\b.txt", "D:\\Safe\\b.txt");
  EXPECT_EQ(Log(), kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n" + b + "ERROR: 61 - Disk full" +
                       b + "Ok!\r\n" + "\r\n" + Summary(2) + "\r\n");
  EXPECT_EQ(fs.Content("D:\\Safe\\b.txt"), "b");
  // Neither the attributes nor the labels are read or set again.
  EXPECT_EQ(CallsOf("GetAttributes C:\\Data\\b.txt"), 1u);
  EXPECT_EQ(std::count(view.label14History.begin(), view.label14History.end(), "File 1 of 1"), 1);
}

TEST_F(CopyRunTest, StopRunFinishesWithWhatWasCopied) {
  for (const char* name : {"a", "b", "c"}) fs.AddFile(std::string("C:\\Data\\") + name + ".txt", name);
  job.entries = {"C:\\Data\\*.*"};
  fs.FailOn(Op::kCopy, "C:\\Data\\b.txt", kPathNotFound, 1);
  prompter.answers = {Answer::kNo};

  run.Run(job);

  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.substr(0, 42), "Destiny directory unavailable! (error 76)\n");
  EXPECT_EQ(Log(), kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n" +
                       Line("C:\\Data\\b.txt", "D:\\Safe\\b.txt") + "ERROR: 76 - Path not found" + "\r\n" +
                       Summary(1) + "\r\n");
  EXPECT_FALSE(fs.Exists("D:\\Safe\\c.txt"));
  EXPECT_EQ(view.pendingEventCalls, 2);
  EXPECT_EQ(view.labels[14], Summary(1));
}

TEST_F(CopyRunTest, ExpansionFailuresNameTheEntry) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  job.entries = {"C:\\Data\\a.txt", "C:\\Data\\missing.txt"};
  const std::string question =
      "Destiny disk not ready! (error 71)\n\nWhile trying to copy:\nC:\\Data\\a.txt\nto\nD:\\Safe\\a.txt\n\nTry again?";
  struct Case { Answer answer; int copied; std::vector<std::string> captions; };
  for (const Case& c : {Case{Answer::kYes, 1, {"Creating file list...", "Doing the backup...", "Auto Backup"}},
                        Case{Answer::kNo, 0, {"Creating file list...", "Auto Backup"}}}) {
    SCOPED_TRACE(c.answer == Answer::kYes ? "Yes" : "No");
    prompter.shown.clear();
    view.captions.clear();
    fs.AddFile(kLog, "the last run's log");
    prompter.answers = {c.answer};
    fs.FailOn(Op::kFileLength, "C:\\Data\\a.txt", kDiskNotReady, 1);

    run.Run(job);

    // Yes retries the entry; the vanished entry then only warns. No stops
    // before the log is opened, so the last log stays as it was.
    std::vector<std::string> texts = {question};
    if (c.answer == Answer::kYes) texts.push_back("File not found! (erro 53)\n\nC:\\Data\\missing.txt");
    EXPECT_EQ(prompter.Texts(), texts);
    EXPECT_EQ(view.captions, c.captions);
    EXPECT_EQ(view.labels[14], Summary(c.copied));
    if (c.answer == Answer::kNo) {
      EXPECT_EQ(Log(), "the last run's log");
    } else {
      EXPECT_EQ(Log(), kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n\r\n" + Summary(1) + "\r\n");
    }
  }
}

TEST_F(CopyRunTest, AttributeBitsAboveTheLowByteDoNotStopTheCopy) {
  // A not-indexed file (8192) with the archive flag backs up and has its
  // archive flag cleared; one without it counts as unchanged.
  fs.AddFile("C:\\Data\\big.txt", "x", 0x2000 | kArchive);
  fs.AddFile("C:\\Data\\same.txt", "y", 0x2000);
  job.entries = {"C:\\Data\\big.txt", "C:\\Data\\same.txt"};
  job.incremental = true;

  run.Run(job);

  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(fs.Attributes("C:\\Data\\big.txt"), 0x2000);  // only the archive flag goes
  EXPECT_TRUE(fs.Exists("D:\\Safe\\big.txt"));
  EXPECT_FALSE(fs.Exists("D:\\Safe\\same.txt"));
  EXPECT_EQ(Log(), kHeader + Line("C:\\Data\\big.txt", "D:\\Safe\\big.txt") + "Ok!\r\n\r\n" + Summary(1) + "\r\n");
}

TEST_F(CopyRunTest, VanishedSourceIsWarnedAboutOnceAndNeitherCopiedNorCounted) {
  struct Case {
    const char* name;
    bool incremental;
    bool keepArchive;  // a marked file copied before the vanished one
    size_t warnings;
    int counted;
    std::string rows;  // the log between the header and the finish
  };
  const std::string keep = Line("C:\\Data\\keep.txt", "D:\\Safe\\keep.txt") + "Ok!\r\n";
  const std::string gone = Line("C:\\Data\\gone.txt", "D:\\Safe\\gone.txt");
  // Whatever `Attributes` kept, the row is skipped: its line names it.
  const std::vector<Case> cases = {
      {"plain", false, false, 1, 0, gone + kNotFound + "\r\n"},
      {"incremental, kept 0", true, false, 1, 0, gone + kNotFound + "\r\n"},
      {"incremental, kept 32", true, true, 1, 1, keep + gone + kNotFound + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.AddDir("C:\\WINDOWS");
    files.AddDir("D:\\Safe");
    files.AddFile("C:\\Data\\keep.txt", "k", kArchive);
    files.AddFile("C:\\Data\\gone.txt", "g", kArchive);
    ScriptedPrompter asked;
    FakeRunView shown;
    CopyRun pass{files, clock, asked, shown, "C:\\WINDOWS\\"};
    job.incremental = c.incremental;
    job.entries = {"C:\\Data\\gone.txt"};
    if (c.keepArchive) job.entries.insert(job.entries.begin(), "C:\\Data\\keep.txt");
    const int goneRow = c.keepArchive ? 1 : 0;
    shown.onPendingEvents = [&] {
      if (shown.pendingEventCalls == goneRow + 1) files.Remove("C:\\Data\\gone.txt");
    };

    pass.Run(job);

    EXPECT_EQ(asked.shown.size(), c.warnings);
    for (const auto& m : asked.shown) EXPECT_EQ(m.text, "File not found! (erro 53)\n\nC:\\Data\\gone.txt");
    EXPECT_EQ(files.Content(kLog), kHeader + c.rows + "\r\n" + Summary(c.counted) + "\r\n");
    EXPECT_EQ(shown.labels[14], Summary(c.counted));
    EXPECT_EQ(shown.Caption(), "Auto Backup");
    EXPECT_EQ(files.openTextFiles, 0);
    EXPECT_FALSE(files.Exists("D:\\Safe\\gone.txt"));
  }
}

TEST_F(CopyRunTest, MoreThan32767FilesAndMoreThan2GiB) {
  const int files = 40000;
  for (int i = 0; i < files; ++i) fs.AddFile("C:\\many\\f" + std::to_string(i) + ".txt");
  fs.AddSizedFile("C:\\big\\disk.img", 3LL << 30);
  fs.AddSizedFile("C:\\big\\half.img", 3LL << 29);
  job.entries = {"C:\\many\\*.*", "C:\\big\\*.*"};
  job.saveLog = false;

  run.Run(job);

  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(view.pendingEventCalls, files + 2);
  ASSERT_GE(view.label14History.size(), 2u);
  EXPECT_EQ(view.label14History[view.label14History.size() - 2], "File 40001 of 40001, total: 4,608.00 Mb");
  EXPECT_EQ(view.labels[14], Summary(files + 2, "4,608.00"));
  EXPECT_TRUE(fs.Exists("D:\\Safe\\f39999.txt"));
}

TEST_F(CopyRunTest, RecurringAccessErrorIsAskedAfterOneSilentRetry) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  fs.AddFile("D:\\Safe\\a.txt", "an older copy");
  job.entries = {"C:\\Data\\a.txt"};
  fs.FailOn(Op::kReplace, "D:\\Safe\\a.txt", kPathFileAccess);  // every time
  prompter.answers = {Answer::kYes, Answer::kNo};

  run.Run(job);

  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text,
            "PANIC!!\n\n75: Path/File access error\n\nWhile trying to copy:\nC:\\Data\\a.txt\nto\nD:\\Safe\\a.txt"
            "\n\nTry again?");
  const std::string a = Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt");
  const std::string denied = "ERROR: 75 - Path/File access error";
  EXPECT_EQ(Log(), kHeader + a + denied + a + denied + a + denied + "\r\n" + Summary(0) + "\r\n");
  EXPECT_EQ(PutInPlace("D:\\Safe\\a.txt"), 3u);
  EXPECT_EQ(fs.FilesUnder("D:\\Safe"), (std::vector<std::string>{"D:\\Safe\\a.txt", "D:\\Safe\\Index Vuvuver.txt"}));
  EXPECT_EQ(fs.Content("D:\\Safe\\a.txt"), "an older copy");
}

TEST_F(CopyRunTest, RequestsDuringARunStartNothing) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  fs.AddFile("C:\\Data\\b.txt", "b");
  job.entries = {"C:\\Data\\*.*"};
  BackupJob other = job;
  bool sawInProgress = false;
  view.onPendingEvents = [&] {
    sawInProgress = run.InProgress();
    run.Run(other);            // a scheduler tick
    run.ConfirmAndRun(other);  // a click on "&Backup Now" or the tray's "Backup now!"
  };

  run.Run(job);

  EXPECT_TRUE(sawInProgress);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(view.captions,
            (std::vector<std::string>{"Creating file list...", "Doing the backup...", "Auto Backup"}));
  EXPECT_EQ(CallsOf("CopyIfAbsent C:\\Data\\a.txt " + std::string(kCopyInFolder)), 1u);
  EXPECT_EQ(view.labels[14], Summary(2));

  // Once it has ended, the next request is served again.
  view.onPendingEvents = nullptr;
  prompter.answers = {Answer::kYes};
  run.ConfirmAndRun(job);
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(CallsOf("CopyIfAbsent C:\\Data\\a.txt " + std::string(kCopyInFolder)), 2u);
  EXPECT_EQ(PutInPlace("D:\\Safe\\a.txt"), 2u);  // the second over the copy of the first run
}

TEST_F(CopyRunTest, JobChangedDuringTheRunDoesNotReachIt) {
  fs.AddFile("C:\\Data\\a.txt", "a", 0);
  fs.AddFile("C:\\Data\\b.txt", "b", 0);
  fs.AddDir("E:\\Other");
  job.entries = {"C:\\Data\\a.txt", "C:\\Data\\b.txt"};
  AtRow(0, [&] {
    job.destinationDir = "E:\\Other\\";
    job.incremental = true;  // would skip both files (attribute 0)
    job.saveLog = false;
  });

  run.Run(job);

  EXPECT_TRUE(fs.Exists("D:\\Safe\\b.txt"));
  EXPECT_TRUE(fs.FilesUnder("E:\\Other").empty());
  EXPECT_EQ(view.labels[14], Summary(2));
  EXPECT_NE(Log().find(Summary(2)), std::string::npos);
}

TEST_F(CopyRunTest, ConfirmAndRunAsksFirst) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  job.entries = {"C:\\Data\\a.txt"};
  view.captions.push_back("Auto Backup");  // as a window that ran before

  prompter.answers = {Answer::kNo};
  run.ConfirmAndRun(job);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "This will effectuate the backup now!\n\nConfirm?");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kQuestion);
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::kYesNo);
  EXPECT_TRUE(fs.calls.empty());
  EXPECT_EQ(view.captions.size(), 1u);

  prompter.answers = {Answer::kYes};
  run.ConfirmAndRun(job);
  EXPECT_TRUE(fs.Exists("D:\\Safe\\a.txt"));
}

TEST_F(CopyRunTest, EmptyDestinationCopiesNothing) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  fs.AddFile(kLog, "the last run's log");
  job.entries = {"C:\\Data\\a.txt"};
  job.destinationDir = "";

  run.Run(job);

  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "You must specify the destiny dir.");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kCritical);
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::kOk);
  EXPECT_EQ(CallsOf("Copy C:\\Data\\a.txt \\a.txt"), 0u);
  EXPECT_EQ(std::count_if(fs.calls.begin(), fs.calls.end(),
                          [](const std::string& c) { return c.rfind("Copy", 0) == 0; }),
            0);
  EXPECT_EQ(Log(), "the last run's log");
  for (int label = 10; label <= 13; ++label) EXPECT_EQ(view.labels[label], "") << label;
  EXPECT_EQ(view.labels[14], Summary(0));
  EXPECT_EQ(view.captions, (std::vector<std::string>{"Creating file list...", "Auto Backup"}));
}

TEST_F(CopyRunTest, LogThatCannotBeOpenedIsRetriedOrEndsTheRun) {
  const std::string question =
      "Destiny directory or drive protected! (error 70)\n\nWhile trying to copy:\nC:\\WINDOWS\\Log Vuvuver.txt"
      "\nto\nC:\\WINDOWS\\Log Vuvuver.txt\n\nTry again?";
  fs.AddFile("C:\\Data\\a.txt", "a");
  job.entries = {"C:\\Data\\a.txt"};
  const std::string full = kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n\r\n" + Summary(1) + "\r\n";

  for (Answer answer : {Answer::kYes, Answer::kNo}) {
    SCOPED_TRACE(answer == Answer::kYes ? "Yes" : "No");
    fs.Remove(kLog);
    fs.Remove("D:\\Safe\\a.txt");
    prompter.shown.clear();
    prompter.answers = {answer};
    fs.FailOn(Op::kCreateText, kLog, kPermissionDenied, 1);

    run.Run(job);

    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, question);
    EXPECT_EQ(fs.Exists(kLog), answer == Answer::kYes);
    if (answer == Answer::kYes) {
      EXPECT_EQ(Log(), full);
    }
    // No is StopRun, as for every question: straight to the finish.
    EXPECT_EQ(fs.Exists("D:\\Safe\\a.txt"), answer == Answer::kYes);
    EXPECT_EQ(view.labels[14], Summary(answer == Answer::kYes ? 1 : 0));
    EXPECT_EQ(view.Caption(), "Auto Backup");
  }

  // A header that cannot be written: the retry opens the log afresh.
  prompter.shown.clear();
  prompter.answers = {Answer::kYes};
  fs.FailAfter(Op::kWrite, kLog, kDiskFull, 0);
  run.Run(job);
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(Log(), full);
}

TEST_F(CopyRunTest, FailedSummaryWriteIsRetriedOrGivenUpAndTheFinishCompletes) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  job.entries = {"C:\\Data\\a.txt"};
  const std::string rows = kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n\r\n";
  struct Case { Answer answer; std::string log; };
  for (const Case& c : {Case{Answer::kYes, rows + "ERROR: 61 - Disk full" + Summary(1) + "\r\n"},
                        Case{Answer::kNo, rows + "ERROR: 61 - Disk full"}}) {
    SCOPED_TRACE(c.answer == Answer::kYes ? "Yes" : "No");
    prompter.shown.clear();
    prompter.answers = {c.answer};
    view.labels.clear();
    // Header, empty line, prefix, "Ok!", the finish's empty line; then the summary fails.
    fs.FailAfter(Op::kWrite, kLog, kDiskFull, 5);

    run.Run(job);

    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text.substr(0, 30), "Destiny disk full! (error 61)\n");
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(view.labels[14], Summary(1));
    EXPECT_EQ(view.labels[10], "");
    EXPECT_EQ(fs.openTextFiles, 0);
  }
}

// The regional formats failing in the finish: the log is closed, and the
// labels, caption and pointer are set all the same.
TEST_F(CopyRunTest, FormatsFailingInTheFinishStillEndTheRunCleanly) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  job.entries = {"C:\\Data\\a.txt"};
  clock.formatsBeforeFailure = 2;  // the header's date and the row's total
  clock.failingFormats = 1000;
  clock.formatFailure = kOverflow;

  run.Run(job);

  const std::string panic = "PANIC!!\n\n6: Overflow\n\nWhile trying to copy:\n";
  ASSERT_EQ(prompter.shown.size(), 2u);  // the log's summary, then the label's; both answered No
  EXPECT_EQ(prompter.shown[0].text.substr(0, panic.size()), panic);
  EXPECT_EQ(Log(), kHeader + Line("C:\\Data\\a.txt", "D:\\Safe\\a.txt") + "Ok!\r\n\r\nERROR: 6 - Overflow");
  EXPECT_EQ(view.labels[14], "");
  for (int label = 10; label <= 13; ++label) EXPECT_EQ(view.labels[label], "") << label;
  EXPECT_EQ(view.captions.back(), "Auto Backup");
  EXPECT_EQ(view.pointerHistory, (std::vector<bool>{true, false}));
  EXPECT_EQ(fs.Content("D:\\Safe\\a.txt"), "a");
}

}  // namespace
}  // namespace pelvar

namespace pelvar {
namespace {

// The log is 8-bit while every name fits the code page (the fake's is
// Latin-1), and otherwise UTF-8 with a byte-order mark from its first byte:
// one name that does not fit changes the whole log, rows before it included.
TEST_F(CopyRunTest, LogIsEightBitWhileEveryNameFitsAndOtherwiseUtf8) {
  const std::string cafe = "C:\\Docs\\caf\xC3\xA9.txt";              // café.txt
  const std::string cafeAnsi = "C:\\Docs\\caf\xE9.txt";
  const std::string nihon = "C:\\Docs\\\xE6\x97\xA5\xE6\x9C\xAC.txt";  // 日本.txt
  const std::string greekDir = "D:\\\xCE\x95\xCE\xBB\\";  // Greek letters
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    std::string destination;
    std::string log;
  };
  const std::string fitting = kHeader + Line(cafeAnsi, "D:\\Safe\\caf\xE9.txt") + "Ok!\r\n\r\n" +
                              Summary(1) + "\r\n";
  const std::string mixed = kUtf8ByteOrderMark + kHeader + Line("C:\\Docs\\a.txt", "D:\\Safe\\a.txt") +
                            "Ok!\r\n" + Line(nihon, "D:\\Safe\\\xE6\x97\xA5\xE6\x9C\xAC.txt") +
                            "Ok!\r\n\r\n" + Summary(2) + "\r\n";
  const Case cases[] = {
      {"accented name fits: 8-bit", {cafe}, "D:\\Safe\\", fitting},
      {"CJK name found by the directory's listing", {"C:\\Docs\\*.*"}, "D:\\Safe\\", mixed},
      {"CJK name given as a file entry", {"C:\\Docs\\a.txt", nihon}, "D:\\Safe\\", mixed},
      {"destination that does not fit", {"C:\\Docs\\a.txt"}, greekDir,
       kUtf8ByteOrderMark + kHeader + Line("C:\\Docs\\a.txt", greekDir + "a.txt") + "Ok!\r\n\r\n" +
           Summary(1) + "\r\n"},
  };
  for (const Case& c : cases) {
    FakeFileSystem caseFs;
    caseFs.AddDir("C:\\WINDOWS");
    caseFs.AddDir(c.destination);
    caseFs.AddFile(c.entries[0] == cafe ? cafe : "C:\\Docs\\a.txt");
    if (c.entries[0] != cafe) caseFs.AddFile(nihon);
    BackupJob caseJob = job;
    caseJob.entries = c.entries;
    caseJob.destinationDir = c.destination;
    CopyRun(caseFs, clock, prompter, view, "C:\\WINDOWS\\").Run(caseJob);
    EXPECT_EQ(caseFs.Content(kLog), c.log) << c.what;
    EXPECT_EQ(caseFs.openTextFiles, 0) << c.what;
  }
  EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
}  // namespace pelvar
