#include "ui/work_progress_tip.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelvar {
namespace {

TEST(WorkProgressTip, SaysThePercentOnlyWhenItChanges) {
  WorkProgressTip tip("Restoring");
  std::vector<std::string> said;
  for (std::size_t done = 0; done <= 40000; ++done)
    if (std::string line = tip.Next(done, 40000); !line.empty()) said.push_back(line);
  ASSERT_EQ(said.size(), 101u);
  EXPECT_EQ(said.front(), "Restoring: 0 %");
  EXPECT_EQ(said[45], "Restoring: 45 %");
  EXPECT_EQ(said.back(), "Restoring: 100 %");
  // Nothing to do is no percent past 0; a new start says its first line again.
  EXPECT_EQ(tip.Next(0, 0), "Restoring: 0 %");
  EXPECT_EQ(tip.Next(0, 0), "");
  tip.Reset();
  EXPECT_EQ(tip.Next(0, 0), "Restoring: 0 %");
}

}  // namespace
}  // namespace pelvar
