// How far a run is, read from outside while it copies: the Progress tab's
// bar rises by bytes to its end, and its line counts the files and megabytes.
#include "tests/e2e/e2e_fixture.h"

#include <commctrl.h>

#include <cstdint>
#include <iostream>

namespace pelvar::e2e {
namespace {

const char* const kConfirm = "This will effectuate the backup now!\n\nConfirm?";
constexpr int kFiles = 600;
constexpr int kBarEnd = 10000;

class RunProgressTest : public AppTest {};

TEST_F(RunProgressTest, TheBarRisesByBytesToItsEnd) {
  // Files of 16 to 112 KiB: enough for a run of a few seconds.
  std::map<std::string, std::string> tree = {{"dst\\", ""}};
  std::uint64_t bytes = 0;
  for (int i = 0; i < kFiles; ++i) {
    const size_t length = static_cast<size_t>((i % 7 + 1) * 16 * 1024);
    tree["src\\f" + std::to_string(i) + ".bin"] = std::string(length, static_cast<char>('a' + i % 26));
    bytes += length;
  }
  ASSERT_TRUE(MakeTree(kRoot, tree));
  StoredJob job;
  job.always_at = "03:17";
  job.log_save = "False";
  job.dir = "C:\\e2e\\dst";
  job.entries = {"C:\\e2e\\src\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  HWND bar = app_.Control(ids::kRunProgressBar);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 0) << "no run yet";

  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
  std::vector<int> seen;
  const bool ended = WaitUntil(
      [&] {
        const int at = static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0));
        if (seen.empty() || seen.back() != at) seen.push_back(at);
        return app_.Caption() == "Auto Backup";
      },
      120000);
  ASSERT_TRUE(ended) << "the run did not end; caption " << app_.Caption();
  seen.push_back(static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0)));

  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), kBarEnd) << "the bar ends full";
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "the bar went back at " << i;
  int between = 0;
  for (int at : seen) between += at > 0 && at < kBarEnd ? 1 : 0;
  EXPECT_GE(between, 2) << "the bar was seen on its way a few times";
  const std::string megabytes = [&] {
    const std::uint64_t tenths = (bytes * 10 + 524288) / 1048576;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  }();
  EXPECT_EQ(app_.Text(ids::kRunProgressLine),
            "600 of 600 files, " + megabytes + " of " + megabytes + " Mb");
  EXPECT_EQ(app_.Text(ids::kRunTimeLeft), "") << "no time left once the run is over";
  EXPECT_EQ(app_.Text(ids::Label(14)).rfind("Copied 600 files, ", 0), 0u) << app_.Text(ids::Label(14));
  std::cout << "bar positions seen during the run: " << seen.size() << "\n";
}

}  // namespace
}  // namespace pelvar::e2e
