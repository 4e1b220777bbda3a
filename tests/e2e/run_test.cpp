// Runs started by hand (the "&Backup Now" button and the tray menu's
// "Backup now!") and by the schedule, checked in the destination and the run log.
#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

const char* const kConfirm = "This will effectuate the backup now!\n\nConfirm?";
const std::map<std::string, std::string> kSources = {{"a.txt", "alpha\r\n"},
                                                     {"b.dat", std::string("b\0b", 3)}};

class RunTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::map<std::string, std::string> tree = {{"dst\\", ""}, {"src\\deep\\c.txt", "not copied"}};
    for (const auto& [name, content] : kSources) tree["src\\" + name] = content;
    ASSERT_TRUE(MakeTree(kRoot, tree));
  }
  StoredJob Job(bool log) const {
    StoredJob j;
    j.always_at = "03:17";
    j.log_save = log ? "True" : "False";
    j.dir = "C:\\e2e\\dst";
    j.entries = {"C:\\e2e\\src\\*.*"};
    return j;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& kv : kSources)
      rows.push_back("C:\\e2e\\src\\" + kv.first + " --> C:\\e2e\\dst\\" + kv.first);
    return rows;
  }
};

TEST_F(RunTest, BackupNowAnsweredNoCopiesNothingAndYesCopiesWithoutLog) {
  ASSERT_NO_FATAL_FAILURE(WriteJob(Job(false)));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());

  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox(kConfirm, IDNO));
  Pause(1500);
  EXPECT_TRUE(FilesIn("C:\\e2e\\dst").empty()) << "No still copied";
  EXPECT_FALSE(FileExists(LogPath()));
  EXPECT_EQ(app_.Caption(), "Pelvar Backup");

  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
  ASSERT_TRUE(WaitCopies("C:\\e2e\\dst", kSources, 20000));
  ASSERT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 10000))
      << "caption after the run: " << app_.Caption();
  std::vector<std::string> copied = FilesIn("C:\\e2e\\dst");
  EXPECT_EQ(copied, (std::vector<std::string>{"Index Vuvuver.txt", "a.txt", "b.dat"})) << "flat copy, no subdirs";
  EXPECT_FALSE(FileExists(LogPath())) << "Save log file was off";
  EXPECT_EQ(app_.CurrentTab(), 3) << "the run shows the Progress tab";
  std::string label = app_.Text(ids::Label(14));
  EXPECT_EQ(label.rfind("Copied 2 files, 0.00 Mb, from ", 0), 0u) << label;
  EXPECT_TRUE(NoBox(300));
}

TEST_F(RunTest, TrayMenuBackupNowAsksThenRunsWhileHiddenAndLogs) {
  ASSERT_NO_FATAL_FAILURE(WriteJob(Job(true)));
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000));

  ASSERT_TRUE(ChooseFromTrayMenu(kTrayBackupNow));
  ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
  ASSERT_TRUE(WaitCopies("C:\\e2e\\dst", kSources, 20000));
  ASSERT_TRUE(WaitRunLog(10000)) << "no finished run log at " << LogPath();
  std::string summary;
  EXPECT_TRUE(CheckRunLog(Rows(), 2, &summary));
  EXPECT_FALSE(app_.MainVisible()) << "the run must not show the hidden window";
  EXPECT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 5000));
  EXPECT_EQ(app_.Text(ids::Label(14)), summary) << "the label and the log disagree";

  // Restore from the menu shows the Progress tab the run switched to.
  ASSERT_TRUE(ChooseFromTrayMenu(kTrayRestore));
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000)) << "Restore did nothing";
  EXPECT_EQ(app_.CurrentTab(), 3);

  // "View &Log File" hands the log to the shell. This Wine prefix has no viewer
  // that starts (ShellExecute answers 31, no association), so only the program's
  // side is seen: no message of its own, and it goes on.
  app_.Click(ids::kCommand7);
  EXPECT_TRUE(NoBox(1500));
  EXPECT_TRUE(app_.Running());
}

TEST_F(RunTest, TrayMenuQuitAnsweredNoLeavesTheProgramInTheTray) {
  ASSERT_NO_FATAL_FAILURE(WriteJob(Job(true)));
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000));
  ASSERT_TRUE(ChooseFromTrayMenu(kTrayQuit));
  ASSERT_TRUE(AnswerBox("This will end the application.\n\nAre you sure?", IDNO));
  Pause(1000);
  EXPECT_TRUE(app_.Running());
  EXPECT_FALSE(app_.MainVisible()) << "No must leave the window hidden";
  ASSERT_TRUE(ChooseFromTrayMenu(kTrayQuit));
  ASSERT_TRUE(AnswerBox("This will end the application.\n\nAre you sure?", IDYES));
  EXPECT_TRUE(app_.WaitExit(10000));
}

// The timer ticks every 59 s, so a stored start time one or two minutes ahead
// must bring a run within about two minutes, without a question.
TEST_F(RunTest, ScheduledRunStartsAtTheStoredTime) {
  int seconds = 0;
  std::string at = LocalHhMm(1, &seconds);
  if (seconds >= 50) at = LocalHhMm(2);  // leave the program time to start
  if (at == "00:00") at = "00:01";      // midnight means unset
  StoredJob job = Job(true);
  job.always_at = at;
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartApp());
  EXPECT_TRUE(NoBox(300));
  EXPECT_TRUE(FilesIn("C:\\e2e\\dst").empty()) << "copied before " << at;

  ASSERT_TRUE(WaitCopies("C:\\e2e\\dst", kSources, 190000)) << "no run at " << at;
  ASSERT_TRUE(WaitRunLog(20000));
  EXPECT_TRUE(CheckRunLog(Rows(), 2, nullptr));
  EXPECT_TRUE(NoBox(300)) << "a scheduled run asks nothing";
  EXPECT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 5000));
}

}  // namespace
}  // namespace pelvar::e2e
