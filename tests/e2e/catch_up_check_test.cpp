// A scheduled run (here the catch-up at start-up) ends with a check of a
// share of the backup, which writes the check log and fills the index's
// Checked column.
#include <fstream>

#include "tests/e2e/catch_up_helpers.h"
#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

constexpr const char* kDst = "C:\\e2e\\dst";

class CatchUpCheckTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    DeleteFileA(CheckLog().c_str());
    ASSERT_TRUE(MakeTree(kRoot, {{"dst\\", ""}, {"src\\a.txt", "alpha\r\n"}, {"src\\b.txt", "beta\r\n"}}));
  }
  void TearDown() override {
    AppTest::TearDown();
    DeleteFileA(CheckLog().c_str());
  }
  static std::string CheckLog() { return WindowsDir() + "Check Vuvuver.txt"; }
};

TEST_F(CatchUpCheckTest, TheCatchUpRunEndsWithACheckOfAShareOfTheBackup) {
  // Close to midnight the program's clock is moved to noon, so that "two
  // minutes ago" is today.
  int shift = 0;
  const SYSTEMTIME now = LocalNow(0);
  if (now.wHour == 0 && now.wMinute < 5) shift = 12 * 60;
  std::ofstream("C:\\e2e\\clock.txt") << shift;
  const SYSTEMTIME missed = LocalNow(shift - 2);
  StoredJob job;
  job.always_at = HhMm(missed);
  job.dir = kDst;
  job.entries = {"C:\\e2e\\src\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_TRUE(WriteFileBytes(ScheduleRecordPath(),
                             "[Schedule]\r\nOccurrence=" + RecordStamp(LocalNow(shift - 2 - 1440)) + "\r\n"));
  std::string error;
  ASSERT_TRUE(app_.Start(shift ? ShiftedClockAppPath() : AppPath(), &error)) << error;
  ASSERT_NE(app_.WaitMainWindow(kStartTimeoutMs), nullptr) << "no window";
  ASSERT_TRUE(WaitRunLog(20000)) << "no catch-up run";
  std::string log;
  ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(CheckLog(), &log) && log.find("\r\nChecked ") != std::string::npos; },
                        20000))
      << "no check after the run: " << log;
  EXPECT_EQ(log.rfind("\xEF\xBB\xBF" "Check of a share of C:\\e2e\\dst\\, started ", 0), 0u) << log;
  // A small backup is read whole by every share.
  EXPECT_NE(log.find("\r\nChecked 2 copies and 0 versions, 0.00 GB: 0 damaged, 0 missing, 0 not known\r\n"),
            std::string::npos)
      << log;
  // And the index's Checked column says so, for both lines.
  std::string index;
  auto goodLines = [&] {
    int good = 0;
    for (size_t at = index.find(" good\r\n"); at != std::string::npos; at = index.find(" good\r\n", at + 1)) ++good;
    return good;
  };
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(std::string(kDst) + "\\Index Vuvuver.txt", &index) && goodLines() == 2; },
                        5000))
      << index;
}

}  // namespace
}  // namespace pelvar::e2e
