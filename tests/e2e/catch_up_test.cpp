// A scheduled run the program did not see happen: missed while it was not
// running (caught up at start-up) or while the computer slept (caught up at
// the resume notice), once, with a balloon on the tray icon.
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/catch_up_helpers.h"

#include <fstream>

namespace pelvar::e2e {
namespace {

const std::map<std::string, std::string> kSources = {{"a.txt", "alpha\r\n"}, {"b.txt", "beta\r\n"}};
constexpr const char* kDst = "C:\\e2e\\dst";
constexpr const char* kBalloonStart = "Running the backup missed at ";

class CatchUpTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::map<std::string, std::string> tree = {{"dst\\", ""}};
    for (const auto& [name, content] : kSources) tree["src\\" + name] = content;
    ASSERT_TRUE(MakeTree(kRoot, tree));
  }
  StoredJob Job(const std::string& at) const {
    StoredJob j;
    j.always_at = at;
    j.dir = kDst;
    j.entries = {"C:\\e2e\\src\\*.*"};
    return j;
  }
  void WriteRecord(const std::string& occurrence) {
    ASSERT_TRUE(WriteFileBytes(ScheduleRecordPath(), "[Schedule]\r\nOccurrence=" + occurrence + "\r\n"));
  }
  void ShiftClock(int minutes) {
    std::ofstream("C:\\e2e\\clock.txt") << minutes;
  }
  void StartAt(const std::string& path) {
    std::string error;
    ASSERT_TRUE(app_.Start(path, &error)) << error;
    ASSERT_NE(app_.WaitMainWindow(kStartTimeoutMs), nullptr) << "no window";
    ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000)) << "not in the tray";
  }
  void ClearDestination() {
    for (const auto& kv : kSources) DeleteFileA((std::string(kDst) + "\\" + kv.first).c_str());
    DeleteFileA((std::string(kDst) + "\\Index Vuvuver.txt").c_str());
  }
  // Nothing is copied for `ms`.
  testing::AssertionResult NoRun(int ms) {
    Pause(ms);
    if (FilesIn(kDst).empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "a run copied into " << kDst;
  }
  std::string Summary() const { return app_.Text(ids::Label(14)); }
};

// Yesterday's run is on record; today's minute has passed while the program
// was not running.
TEST_F(CatchUpTest, StartUpRunsTheMissedOccurrenceOnceAndShowsItsSummaryNextTime) {
  // Two minutes ago on the real clock; close to midnight the program's clock
  // is moved to noon, so that "two minutes ago" is today.
  int shift = 0;
  SYSTEMTIME now = LocalNow(0);
  if (now.wHour == 0 && now.wMinute < 5) shift = 12 * 60;
  const std::string path = shift ? ShiftedClockAppPath() : AppPath();
  ShiftClock(shift);
  const SYSTEMTIME missed = LocalNow(shift - 2);
  const SYSTEMTIME yesterday = LocalNow(shift - 2 - 1440);
  ASSERT_NO_FATAL_FAILURE(WriteJob(Job(HhMm(missed))));
  ASSERT_NO_FATAL_FAILURE(WriteRecord(RecordStamp(yesterday)));

  ASSERT_NO_FATAL_FAILURE(StartAt(path));
  ASSERT_TRUE(WaitCopies(kDst, kSources, 20000)) << "no run at start-up for " << HhMm(missed);
  ASSERT_TRUE(WaitRunLog(20000));
  EXPECT_TRUE(NoBox(300)) << "a scheduled run asks nothing";
  EXPECT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 5000));
  const std::string summary = Summary();
  EXPECT_EQ(summary.compare(0, 15, "Copied 2 files,"), 0) << summary;
  std::string balloon;
  EXPECT_TRUE(WaitUntil([&] { return !(balloon = BalloonText(kBalloonStart)).empty(); }, 5000))
      << "no balloon on the tray icon";
  if (!balloon.empty()) {
    EXPECT_EQ(balloon, kBalloonStart + RegionalTimeAndDate(missed) + ".");
  }
  std::string record;
  ASSERT_TRUE(ReadFileBytes(ScheduleRecordPath(), &record));
  EXPECT_NE(record.find("Occurrence=" + RecordStamp(missed)), std::string::npos) << record;
  app_.End();

  // A second start the same day runs nothing and shows the last summary.
  ClearDestination();
  ASSERT_NO_FATAL_FAILURE(StartAt(path));
  EXPECT_TRUE(WaitUntil([&] { return Summary() == summary; }, 5000)) << "Label14: " << Summary();
  EXPECT_TRUE(NoRun(3000));
  EXPECT_TRUE(NoBox(100));
}

// The computer slept over the start time: the resume notice catches it up, once.
TEST_F(CatchUpTest, ResumeNoticeAfterTheClockPassedAnOccurrenceRunsOnce) {
  SYSTEMTIME at = LocalNow(30);
  if (HhMm(at) == "00:00") at = LocalNow(31);
  ShiftClock(0);
  ASSERT_NO_FATAL_FAILURE(WriteJob(Job(HhMm(at))));
  ASSERT_NO_FATAL_FAILURE(StartAt(ShiftedClockAppPath()));
  EXPECT_TRUE(NoRun(1000)) << "a first start with no record runs nothing";

  ShiftClock(60);  // an hour asleep
  PostMessageA(app_.main(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  ASSERT_TRUE(WaitCopies(kDst, kSources, 20000)) << "no run after the resume notice";
  ASSERT_TRUE(WaitRunLog(20000));
  EXPECT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 5000));
  EXPECT_TRUE(NoBox(300));

  // The second notice of the same wake-up runs nothing more.
  ClearDestination();
  PostMessageA(app_.main(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  EXPECT_TRUE(NoRun(2000));
}

}  // namespace
}  // namespace pelvar::e2e
