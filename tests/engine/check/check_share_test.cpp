// The share of a backup checked after each scheduled run: its budget and
// its order, and a share run over a backup larger than its budget.
#include <gtest/gtest.h>

#include "engine/check/check_run.h"
#include "engine/check/check_share.h"
#include "tests/engine/check/check_fixture.h"

namespace pelvar {
namespace {

constexpr std::uint64_t kGiB = 1ull << 30;

TEST(CheckShareTest, BudgetIsAThirtiethOrOneGibWhicheverIsMore) {
  struct Case {
    std::uint64_t backup, budget;
  };
  const Case cases[] = {
      {0, kGiB},
      {100, kGiB},
      {30 * kGiB, kGiB},
      {30 * kGiB + 30, kGiB + 1},
      {60 * kGiB, 2 * kGiB},
      {60 * kGiB + 1, 2 * kGiB + 1},  // rounded up: 30 shares read it all
      {3000 * kGiB, 100 * kGiB},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareBudget(c.backup), c.budget) << c.backup;
}

class CheckShareOrderTest : public ::testing::Test, public CheckFixture {};

TEST_F(CheckShareOrderTest, NeverCheckedFirstThenCheckedLongestAgo) {
  Copy("a.txt", "C:\\a.txt", "a");
  Copy("b.txt", "C:\\b.txt", "b");
  Copy("c.txt", "C:\\c.txt", "c");
  Copy("d.txt", "C:\\d.txt", "d");
  Version("2026-12-16 09.00", "a.txt", "C:\\a.txt", "old a");
  BackupLists lists = Read();
  lists.LineOf({0, 0}).SetCheck(202612170312, CheckFinding::kGood);
  lists.LineOf({0, 1}).SetCheck(202611010000, CheckFinding::kGood);
  // c.txt never checked.
  lists.LineOf({0, 3}).SetCheck(202611010000, CheckFinding::kGood);
  lists.LineOf({1, 0}).SetCheck(202610050000, CheckFinding::kGood);
  std::vector<std::string> order;
  for (const CheckItem& item : ShareOrder(lists)) order.push_back(lists.ShownName(item));
  EXPECT_EQ(order, (std::vector<std::string>{"c.txt", "Versions Vuvuver\\2026-12-16 09.00\\a.txt", "b.txt", "d.txt",
                                             "a.txt"}));
}

TEST_F(CheckShareOrderTest, AShareGoesOnWhereTheLastOneStopped) {
  Copy("a.bin", "C:\\a.bin", std::string(600, 'a'));
  Copy("b.bin", "C:\\b.bin", std::string(600, 'b'));
  Copy("c.bin", "C:\\c.bin", std::string(600, 'c'));
  BackupLists lists = Read();
  WatchedCheck watch;
  const CheckTally first = CheckItems(fs, clock, lists, ShareOrder(lists), watch, 1000);
  EXPECT_EQ(first.Looked(), 2u);
  // A day on, the next share reads the one left first, then the oldest checked.
  clock.now.day = 18;
  WatchedCheck next;
  CheckItems(fs, clock, lists, ShareOrder(lists), next, 1000);
  EXPECT_EQ(next.paths, (std::vector<std::string>{dir + "c.bin", dir + "a.bin"}));
  EXPECT_EQ(lists.LineOf({0, 2}).Checked(), 202612180312u);
  EXPECT_EQ(lists.LineOf({0, 1}).Checked(), 202612170312u);
}

}  // namespace
}  // namespace pelvar
