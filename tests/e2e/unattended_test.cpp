// Runs that meet trouble with nobody at the computer: a source another
// program holds open without sharing it, a destination that is not there.
// A scheduled (caught-up) run answers by itself and shows no box; a run by
// hand asks about the held source, and No goes on.
#include "tests/e2e/e2e_fixture.h"

#include <fstream>

#include "tests/e2e/catch_up_helpers.h"

namespace pelvar::e2e {
namespace {

const std::map<std::string, std::string> kOthers = {{"a.txt", "alpha\r\n"}, {"c.txt", "gamma\r\n"}};
constexpr const char* kHeld = "C:\\e2e\\src\\b.txt";
constexpr const char* kDst = "C:\\e2e\\dst";
constexpr const char* kConfirm = "This will effectuate the backup now!\n\nConfirm?";
constexpr const char* kQuestion =
    "The file could not be read (error 70 - Permission denied):\n\nC:\\e2e\\src\\b.txt\n\n"
    "It may be open in another program.\n\nTry again?";

// hold_open.exe, beside this executable.
std::string HolderPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p = path;
  return p.substr(0, p.find_last_of('\\') + 1) + "hold_open.exe";
}

class UnattendedTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::map<std::string, std::string> tree = {{"dst\\", ""}, {"src\\b.txt", "beta\r\n"}};
    for (const auto& [name, content] : kOthers) tree["src\\" + name] = content;
    ASSERT_TRUE(MakeTree(kRoot, tree));
  }
  void TearDown() override {
    if (holder_.hProcess) {
      TerminateProcess(holder_.hProcess, 0);
      WaitForSingleObject(holder_.hProcess, 5000);
      CloseHandle(holder_.hProcess);
      CloseHandle(holder_.hThread);
    }
    AppTest::TearDown();
  }
  // Another process opens b.txt without sharing and keeps it; `writing`:
  // opens it for writing, letting others read it.
  void HoldSource(bool writing = false) {
    std::string command = "\"" + HolderPath() + "\" " + kHeld + (writing ? " writing" : "");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &holder_))
        << "cannot start " << HolderPath();
    ASSERT_TRUE(WaitUntil(
        [] {
          // Refused to a reader that lets no one else write, in either case.
          HANDLE h = CreateFileA(kHeld, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
          if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
          return h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
        },
        10000))
        << "b.txt is not held";
  }
  // A job of Always at two minutes ago, yesterday's run on record: the
  // program catches today's up as it starts. Close to midnight its clock is
  // moved to noon, so that two minutes ago is today.
  void StartWithAMissedRun(const std::string& dir) {
    int shift = 0;
    SYSTEMTIME now = LocalNow(0);
    if (now.wHour == 0 && now.wMinute < 5) shift = 12 * 60;
    std::ofstream("C:\\e2e\\clock.txt") << shift;
    missed_ = LocalNow(shift - 2);
    StoredJob job;
    job.always_at = HhMm(missed_);
    job.dir = dir;
    job.entries = {"C:\\e2e\\src\\*.*"};
    ASSERT_NO_FATAL_FAILURE(WriteJob(job));
    ASSERT_TRUE(WriteFileBytes(ScheduleRecordPath(),
                               "[Schedule]\r\nOccurrence=" + RecordStamp(LocalNow(shift - 2 - 1440)) + "\r\n"));
    std::string error;
    ASSERT_TRUE(app_.Start(shift ? ShiftedClockAppPath() : AppPath(), &error)) << error;
    ASSERT_NE(app_.WaitMainWindow(kStartTimeoutMs), nullptr) << "no window";
  }
  std::string Time() const {
    char time[64] = {};
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &missed_, nullptr, time, sizeof time);
    return time;
  }
  std::string Log() const {
    std::string log;
    ReadFileBytes(LogPath(), &log);
    return log;
  }
  // The run ends by itself, however long its waits: no box meanwhile.
  testing::AssertionResult EndsByItself(int timeout_ms) {
    MessageBoxInfo box;
    for (int waited = 0; waited < timeout_ms; waited += 500) {
      if (app_.NoBoxFor(500, &box) == false) return testing::AssertionFailure() << "a box: " << box.text;
      if (app_.Caption() == "Auto Backup" && WaitRunLog(0)) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the run did not end; caption " << app_.Caption();
  }

  PROCESS_INFORMATION holder_{};
  SYSTEMTIME missed_{};
};

TEST_F(UnattendedTest, ACaughtUpRunCopiesTheOthersLogsTheHeldFileAndEndsByItself) {
  ASSERT_NO_FATAL_FAILURE(HoldSource());
  ASSERT_NO_FATAL_FAILURE(StartWithAMissedRun(kDst));

  ASSERT_TRUE(EndsByItself(60000));
  EXPECT_TRUE(WaitCopies(kDst, kOthers, 1000));
  EXPECT_FALSE(FileExists(std::string(kDst) + "\\b.txt"));
  const std::string log = Log();
  EXPECT_NE(log.find("C:\\e2e\\src\\b.txt --> C:\\e2e\\dst\\b.txt, status: ERROR: 70 - "), std::string::npos) << log;
  EXPECT_NE(log.find("Copied 2 files,"), std::string::npos) << log;
  const std::string told = "The backup of " + Time() +
                           " did not copy 1 file (C:\\e2e\\src\\b.txt, in use by another program). The log lists it.";
  EXPECT_TRUE(WaitUntil([&] { return app_.Text(ids::kLabel17) == told; }, 5000))
      << "Progress tab: " << app_.Text(ids::kLabel17);
  std::string balloon;
  EXPECT_TRUE(WaitUntil([&] { return !(balloon = BalloonText("The backup of ")).empty(); }, 8000))
      << "no balloon on the tray icon";
  EXPECT_EQ(balloon, told);
  std::string record;
  ASSERT_TRUE(ReadFileBytes(ScheduleRecordPath(), &record));
  EXPECT_NE(record.find("Trouble=" + told), std::string::npos) << record;
}

TEST_F(UnattendedTest, ARunByHandAsksAboutTheHeldFileAndNoGoesOn) {
  StoredJob job;
  job.dir = kDst;
  job.entries = {"C:\\e2e\\src\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(HoldSource());
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());

  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
  MessageBoxInfo box;
  ASSERT_TRUE(app_.WaitBox(&box, kBoxTimeoutMs)) << "no question about b.txt";
  EXPECT_EQ(box.text, kQuestion);
  EXPECT_TRUE(box.has_yes && box.has_no);
  EXPECT_NE(GetDlgItem(box.hwnd, IDCANCEL), nullptr) << "Cancel stops the run";
  App::Answer(box, IDNO);

  ASSERT_TRUE(WaitCopies(kDst, kOthers, 20000));
  ASSERT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 10000));
  EXPECT_NE(Log().find("Copied 2 files,"), std::string::npos) << Log();
  EXPECT_TRUE(NoBox(500));
}

// A log being written, a database that lets others read: copied, no question.
TEST_F(UnattendedTest, ARunByHandCopiesAFileAnotherProgramWritesButLetsOthersRead) {
  StoredJob job;
  job.dir = kDst;
  job.entries = {"C:\\e2e\\src\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(HoldSource(true));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());

  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
  std::map<std::string, std::string> all = kOthers;
  all["b.txt"] = "beta\r\n";
  ASSERT_TRUE(WaitCopies(kDst, all, 20000));
  ASSERT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 10000));
  EXPECT_NE(Log().find("C:\\e2e\\src\\b.txt --> C:\\e2e\\dst\\b.txt, status: Ok!"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Copied 3 files,"), std::string::npos) << Log();
  EXPECT_TRUE(NoBox(500));
}

TEST_F(UnattendedTest, ACaughtUpRunToADestinationThatIsNotThereEndsByItself) {
  ASSERT_NO_FATAL_FAILURE(StartWithAMissedRun("C:\\e2e\\missing"));

  ASSERT_TRUE(EndsByItself(90000));
  const std::string log = Log();
  EXPECT_NE(log.find("ERROR: 76 - "), std::string::npos) << log;
  EXPECT_NE(log.find("Copied 0 files,"), std::string::npos) << log;
  const std::string told = "The backup of " + Time() +
                           " did not run: the destination C:\\e2e\\missing\\ is not available. It will run as soon "
                           "as it is back.";
  EXPECT_TRUE(WaitUntil([&] { return app_.Text(ids::kLabel17) == told; }, 5000))
      << "Progress tab: " << app_.Text(ids::kLabel17);
  // Still due: the record was not moved on to today's start.
  std::string record;
  ASSERT_TRUE(ReadFileBytes(ScheduleRecordPath(), &record));
  EXPECT_EQ(record.find("Occurrence=" + RecordStamp(missed_)), std::string::npos) << record;
}

}  // namespace
}  // namespace pelvar::e2e
