// The index's hash and Checked columns as read: each finding and its minute,
// and a line whose columns are not of that form kept as unreadable.
#include <gtest/gtest.h>

#include "engine/store/backup_index.h"
#include "engine/store/standing_finding.h"

namespace pelvar {
namespace {

// The hash and the check are independent of each other when empty, but one malformed column makes
// the whole line unreadable, even if the other is well formed.
TEST(CheckedColumnTest, ReadsTheHashAndWhatTheLastCheckFound) {
  const std::string hash = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::string hash, checked;
    // When false, the minute and the finding of the row are placeholders and are not compared.
    bool readable;
    std::uint64_t minute;
    CheckFinding finding;
  };
  const Case cases[] = {
      {hash, "2026-12-17 03:12 good", true, 202612170312, CheckFinding::kGood},
      {hash, "2026-12-17 03:12 damaged", true, 202612170312, CheckFinding::kDamaged},
      {hash, "2026-12-17 03:12 missing", true, 202612170312, CheckFinding::kMissing},
      {hash, "", true, 0, CheckFinding::kNone},
      {"", "", true, 0, CheckFinding::kNone},
      {hash, "2026-12-17 03:12", false, 0, CheckFinding::kNone},
      {hash, "2026-12-17 03:12 fine", false, 0, CheckFinding::kNone},
      {hash, "yesterday good", false, 0, CheckFinding::kNone},
      {"not a hash", "", false, 0, CheckFinding::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hash + " / " + c.checked);
    // The literal is split after the byte-order mark because a hex escape takes in every hex digit
    // that follows: joined up, \xBF would swallow the B, a and c of "Backup".
    const BackupIndex index = ParseIndex("\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n"
                                         "a.txt\tC:\\a.txt\t2026-12-15 14:05\t" + c.hash + "\t" + c.checked + "\r\n");
    ASSERT_EQ(index.lines.size(), c.readable ? 1u : 0u);
    EXPECT_EQ(index.unreadable.size(), c.readable ? 0u : 1u);
    if (!c.readable) continue;
    EXPECT_EQ(index.lines[0].checked, c.minute);
    EXPECT_EQ(index.lines[0].finding, c.finding);
    EXPECT_EQ(HashText(index.lines[0].hash), c.hash);
  }
}

// A finding holds while the copy is no newer than the check. ToMend also asks what the finding is:
// damaged calls for mending, good does not.
TEST(CheckedColumnTest, AFindingStandsUntilTheCopyIsMadeAgain) {
  IndexLine line;
  line.copied = 202612150000;
  line.checked = 202612170312;
  line.finding = CheckFinding::kDamaged;
  EXPECT_EQ(StandingFinding(line), CheckFinding::kDamaged);
  EXPECT_TRUE(ToMend(line));
  line.copied = 202612170312;  // in the check's own minute: still stands
  EXPECT_TRUE(ToMend(line));
  // One minute after the check, 0313 against 0312, the finding no longer speaks of the copy that
  // is there now.
  line.copied = 202612170313;
  EXPECT_EQ(StandingFinding(line), CheckFinding::kNone);
  EXPECT_FALSE(ToMend(line));
  // With no copy time the copy is not newer than the check, so the good finding stands.
  line.copied = 0;
  line.finding = CheckFinding::kGood;
  EXPECT_EQ(StandingFinding(line), CheckFinding::kGood);
  EXPECT_FALSE(ToMend(line));
}

}  // namespace
}  // namespace pelvar
