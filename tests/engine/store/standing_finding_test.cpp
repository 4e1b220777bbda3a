// What a check found stands until the copy is made again.
#include <gtest/gtest.h>

#include "engine/store/standing_finding.h"

namespace pelvar {
namespace {

TEST(StandingFindingTest, AFindingStandsUntilTheCopyIsMadeAgain) {
  IndexLine line;
  line.copied = 202612150000;
  line.SetCheck(202612170312, CheckFinding::kDamaged);
  EXPECT_EQ(StandingFinding(line), CheckFinding::kDamaged);
  EXPECT_TRUE(ToMend(line));
  line.copied = 202612170312;  // in the check's own minute: still stands
  EXPECT_TRUE(ToMend(line));
  line.copied = 202612170313;
  EXPECT_EQ(StandingFinding(line), CheckFinding::kNone);
  EXPECT_FALSE(ToMend(line));
  line.copied = 0;
  line.SetCheck(202612170312, CheckFinding::kGood);
  EXPECT_EQ(StandingFinding(line), CheckFinding::kGood);
  EXPECT_FALSE(ToMend(line));
  line.SetCheck(202612170312, CheckFinding::kMissing);
  EXPECT_TRUE(ToMend(line));
}

}  // namespace
}  // namespace pelvar
