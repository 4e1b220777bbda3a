// The job, its safety copy, the run log and the schedule record kept where
// the data folder says: moving in from an old place without changing it, and
// one message, with the job kept in the window, when no folder takes a file.
#include <gtest/gtest.h>

#include <map>

#include "engine/job/data_folder.h"
#include "engine/job/settings_store.h"
#include "engine/run/copy_run.h"
#include "engine/schedule/calendar_minute.h"
#include "engine/schedule/schedule_record.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_job_views.h"
#include "tests/fakes/fake_known_folders.h"
#include "tests/fakes/fake_profile.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeClock;
using fakes::FakeFileSystem;
using fakes::FakeJobViews;
using fakes::FakeKnownFolders;
using fakes::FakeProfile;
using fakes::FakeRunView;
using fakes::ScriptedPrompter;

const std::string kWindows = "C:\\WINDOWS\\";
const std::string kUser = "C:\\Users\\Ann\\AppData\\Roaming\\Pelvar Backup\\";
const std::string kStore = "C:\\Users\\Ann\\AppData\\Local\\VirtualStore\\WINDOWS\\";
const std::string kOldJob =
    "[When]\r\nAlwaysAt=07:30\r\nEach=???\r\nDefault=False\r\nDays=0\r\n[Log]\r\nSave=True\r\n"
    "[Backup]\r\nIncremental=False\r\n[Destiny]\r\nDir=D:\\Safe\r\n[Entries]\r\n0=C:\\Data\\*.*\r\n";
const std::string kOldRecord = "[Schedule]\r\nOccurrence=2026-12-14 07:30\r\n[Last run]\r\nSummary=Copied 3 files.\r\n";
const char* const kFiles[] = {"Vuvuver.ini", "Vuvuver.bak", "Log Vuvuver.txt", "Vuvuver Schedule.ini"};

// One computer: the Windows directory, the user's folders, a source and a
// destination; each start makes a window and a data folder of its own.
struct Computer {
  FakeFileSystem fs;
  FakeProfile profile{fs};
  FakeKnownFolders known;
  ScriptedPrompter prompter;
  FakeClock clock;

  Computer() {
    fs.AddDir(known.roaming);
    fs.AddDir(known.local);
    fs.AddDir("D:\\Safe");
    fs.AddFile("C:\\Data\\a.txt", "alpha");
    clock.now = DateTime{2026, 12, 15, 14, 5, 0, 3};
  }

  // Every file under `dir` with its content.
  std::map<std::string, std::string> Files(const std::string& dir) const {
    std::map<std::string, std::string> files;
    for (const std::string& f : fs.FilesUnder(dir)) files[f] = fs.Content(f);
    return files;
  }
};

struct Start {
  explicit Start(Computer& pc) : pc(pc) {
    controls.text1 = "C:\\";
    values.destinationDir = "C:\\";
  }
  SettingsStore Store() {
    return SettingsStore(pc.profile, pc.fs, pc.prompter, pc.clock, controls.Views(), values, &folder);
  }
  void Load() { Store().LoadSettings(); }
  bool Save() { return Store().SaveSettings(); }
  void Run() {
    FakeRunView view;
    BackupJob job;
    job.entries = controls.selection.Texts();
    job.destinationDir = controls.text1;
    job.saveLog = controls.saveLog;
    CopyRun(pc.fs, pc.clock, pc.prompter, view, values.dataDir, &folder).Run(job);
    label14 = view.labels[14];
  }
  void FillJob() {
    controls.startTime = "07:30";
    controls.text1 = "D:\\Safe";
    controls.selection.AddEntry("C:\\Data\\*.*");
  }

  Computer& pc;
  JobValues values;
  FakeJobViews controls{values};
  DataFolder folder{pc.fs, pc.known, pc.prompter};
  ScheduleRecord record{pc.profile, pc.fs, &folder};
  std::string label14;
};

// Moving in, from the Windows directory or from the copy Windows kept of it
// for a virtualized program: the job and the record are read there, the
// first save keeps them in the user's folder, and the old place is untouched.
TEST(DataFolderFiles, MovingInReadsTheOldPlaceAndSavesIntoTheUserFolder) {
  for (const std::string& old : {kWindows, kStore}) {
    SCOPED_TRACE(old);
    Computer pc;
    pc.fs.AddFile(old + "Vuvuver.ini", kOldJob);
    pc.fs.AddFile(old + "Vuvuver Schedule.ini", kOldRecord);
    pc.fs.RefuseChangesIn(kWindows);
    const std::map<std::string, std::string> before = pc.Files(old);

    Start first(pc);
    first.Load();
    EXPECT_EQ(first.values.dataDir, kUser);
    EXPECT_FALSE(first.values.firstRun);
    EXPECT_EQ(first.controls.selection.Texts(), std::vector<std::string>{"C:\\Data\\*.*"});
    EXPECT_EQ(first.controls.text1, "D:\\Safe");
    EXPECT_EQ(first.controls.startTime, "07:30");
    first.record.Load(first.values.dataDir);
    EXPECT_EQ(first.record.Summary(), "Copied 3 files.");
    ASSERT_TRUE(first.record.Occurrence());
    EXPECT_EQ(MinuteText(*first.record.Occurrence()), "2026-12-14 07:30");
    EXPECT_FALSE(pc.fs.Exists(kUser)) << "nothing is written before the first save";

    ASSERT_TRUE(first.Save());
    EXPECT_EQ(pc.profile.Read(kUser + "Vuvuver.ini", "Entries", "0"), "C:\\Data\\*.*");
    EXPECT_EQ(pc.profile.Read(kUser + "Vuvuver.ini", "Destiny", "Dir"), "D:\\Safe");
    EXPECT_EQ(pc.fs.Content(kUser + "Vuvuver.bak"), kOldJob) << "the old job is the safety copy";
    first.record.SetSummary("Copied 1 files.");
    EXPECT_EQ(pc.profile.Read(kUser + "Vuvuver Schedule.ini", "Schedule", "Occurrence"), "2026-12-14 07:30");
    EXPECT_EQ(pc.Files(old), before) << "the old place changed";
    EXPECT_TRUE(pc.prompter.shown.empty());

    // The next start finds the job in the user's folder.
    Start next(pc);
    next.Load();
    EXPECT_EQ(next.folder.Dir(), kUser);
    EXPECT_FALSE(next.folder.MovingIn());
    EXPECT_EQ(next.controls.selection.Texts(), std::vector<std::string>{"C:\\Data\\*.*"});
    next.record.Load(next.values.dataDir);
    EXPECT_EQ(next.record.Summary(), "Copied 1 files.");
  }
}

// A safety copy alone in the old place is read as the job; it is not copied
// back there, and becomes the safety copy of the user's folder.
TEST(DataFolderFiles, MovingInFromASafetyCopyAloneLeavesItWhereItIs) {
  Computer pc;
  pc.fs.AddFile(kWindows + "Vuvuver.bak", kOldJob);
  pc.fs.RefuseChangesIn(kWindows);
  Start start(pc);
  start.Load();
  EXPECT_TRUE(pc.prompter.shown.empty()) << pc.prompter.shown[0].text;
  EXPECT_FALSE(start.values.firstRun);
  EXPECT_EQ(start.controls.text1, "D:\\Safe");
  EXPECT_FALSE(pc.fs.Exists(kWindows + "Vuvuver.ini"));
  ASSERT_TRUE(start.Save());
  EXPECT_EQ(pc.fs.Content(kUser + "Vuvuver.bak"), kOldJob);
}

// The save, the log and the record go into the folder chosen, and none of
// them anywhere else.
TEST(DataFolderFiles, SaveLogAndRecordAllInTheChosenFolder) {
  for (bool windowsRefused : {false, true}) {
    SCOPED_TRACE(windowsRefused ? "Windows directory refused" : "Windows directory writable");
    Computer pc;
    if (windowsRefused) pc.fs.RefuseChangesIn(kWindows);
    const std::string chosen = windowsRefused ? kUser : kWindows;
    const std::string other = windowsRefused ? kWindows : kUser;
    Start start(pc);
    start.Load();
    EXPECT_EQ(start.values.dataDir, chosen);
    start.FillJob();
    ASSERT_TRUE(start.Save());
    start.Run();
    start.record.Load(start.values.dataDir);
    start.record.SetSummary(start.label14);
    EXPECT_EQ(pc.fs.Content("D:\\Safe\\a.txt"), "alpha");
    for (const char* name : {"Vuvuver.ini", "Log Vuvuver.txt", "Vuvuver Schedule.ini"}) {
      EXPECT_TRUE(pc.fs.Exists(chosen + name)) << name;
      EXPECT_FALSE(pc.fs.Exists(other + name)) << name;
    }
    EXPECT_NE(pc.fs.Content(chosen + "Log Vuvuver.txt").find("C:\\Data\\a.txt --> D:\\Safe\\a.txt, status: Ok!"),
              std::string::npos);
    EXPECT_TRUE(pc.prompter.shown.empty()) << pc.prompter.shown[0].text;
  }
}

const char* const kRefusedMessage =
    "Pelvar Backup cannot write in its folder\nC:\\Users\\Ann\\AppData\\Roaming\\Pelvar Backup\n\n70: Permission "
    "denied\n\nThe job stays in the window as it is, but it is not saved, and backups run without a log.";

// Both places refused: a run copies without a log and without a question, the
// first time with the one message; a save says it each time and keeps the
// job in the window. The user's folder cannot be made, or is there and
// refuses.
TEST(DataFolderFiles, NoFolderWritableTellsOnceAndKeepsTheJob) {
  for (bool userFolderThere : {false, true}) {
    SCOPED_TRACE(userFolderThere ? "the user's folder refuses" : "the user's folder cannot be made");
    Computer pc;
    pc.fs.RefuseChangesIn(kWindows);
    if (userFolderThere) {
      pc.fs.AddDir(kUser);
      pc.fs.RefuseChangesIn(kUser);
    } else {
      pc.fs.RefuseChangesIn(pc.known.roaming);
    }
    Start start(pc);
    start.Load();
    start.FillJob();

    start.Run();
    EXPECT_EQ(pc.fs.Content("D:\\Safe\\a.txt"), "alpha");
    EXPECT_EQ(start.label14.rfind("Copied 1 files, ", 0), 0u) << start.label14;
    EXPECT_EQ(pc.prompter.Texts(), std::vector<std::string>{kRefusedMessage});
    start.Run();
    start.record.Load(start.values.dataDir);
    start.record.SetSummary(start.label14);
    EXPECT_EQ(pc.prompter.shown.size(), 1u) << "told once for the writes not asked for";

    EXPECT_FALSE(start.Save());
    EXPECT_FALSE(start.Save());
    EXPECT_EQ(pc.prompter.Texts(), (std::vector<std::string>(3, kRefusedMessage)));
    EXPECT_EQ(start.controls.selection.Texts(), std::vector<std::string>{"C:\\Data\\*.*"});
    EXPECT_EQ(start.controls.text1, "D:\\Safe");
    EXPECT_EQ(start.controls.startTime, "07:30");
    for (const char* name : kFiles) {
      EXPECT_FALSE(pc.fs.Exists(kWindows + name)) << name;
      EXPECT_FALSE(pc.fs.Exists(kUser + name)) << name;
    }
  }
}

// A start that keeps no log: the record's first write is the one that tells.
TEST(DataFolderFiles, TheRecordTellsWhenItsWriteIsTheFirst) {
  Computer pc;
  pc.fs.RefuseChangesIn(kWindows);
  pc.fs.RefuseChangesIn(pc.known.roaming);
  Start start(pc);
  start.Load();
  start.record.Load(start.values.dataDir);
  start.record.SetOccurrence(pc.clock.now);
  start.record.SetSummary("Copied 1 files.");
  EXPECT_EQ(pc.prompter.Texts(), std::vector<std::string>{kRefusedMessage});
}

// A log that fails while its folder takes files is the error policy's, as
// before: the question names the log.
TEST(DataFolderFiles, ALogFailureOfItsOwnStillAsks) {
  Computer pc;
  Start start(pc);
  start.Load();
  start.FillJob();
  pc.fs.FailOn(fakes::Op::kCreateText, kWindows + "Log Vuvuver.txt", kPermissionDenied, 1);
  pc.prompter.answers = {Answer::kNo};
  start.Run();
  ASSERT_EQ(pc.prompter.shown.size(), 1u);
  EXPECT_EQ(pc.prompter.shown[0].text.rfind("Destiny directory or drive protected! (error 70)\n\nWhile trying to copy:\n"
                                           "C:\\WINDOWS\\Log Vuvuver.txt\nto\nC:\\WINDOWS\\Log Vuvuver.txt",
                                           0),
            0u)
      << pc.prompter.shown[0].text;
}

}  // namespace
}  // namespace pelvar
