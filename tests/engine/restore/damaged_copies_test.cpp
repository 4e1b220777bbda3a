/*
 * Feeds a restore's summary of failed lines to MarkDamagedCopies and looks at what the catalog
 * then holds as damaged. The chooser given along with the summary decides whether a mark lands on
 * a line's current copy or on one of its versions.
 */
#include "engine/restore/damaged_copies.h"

#include <gtest/gtest.h>

#include "engine/restore/restore_texts.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

// Line 1 from a version, the others from their current copies.
class OneFromAVersion : public CopyChooser {
 public:
  ChosenCopy Chosen(std::size_t line) const override {
    ChosenCopy copy;
    if (line == 1) {
      copy.kind = ChosenCopy::Kind::kVersion;
      copy.path = "D:\\Backup\\Versions Vuvuver\\2026-12-12 10.00\\b.txt";
    }
    return copy;
  }
  std::string Told() const override { return std::string(); }
};

TEST(DamagedCopiesTest, TheCopiesARestoreFoundDamagedAreMarkedAndNoOthers) {
  fakes::FakeFileSystem fs;
  // The Checked fields are empty, so damage can come only from the marking.
  fs.AddFile("D:\\Backup\\Index Vuvuver.txt", "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n"
                                              "a.txt\tC:\\d\\a.txt\t\t\t\r\nb.txt\tC:\\d\\b.txt\t\t\t\r\n"
                                              "c.txt\tC:\\d\\c.txt\t\t\t\r\n");
  RestoreCatalog catalog = RestoreCatalog::Read(fs, "D:\\Backup");
  ASSERT_EQ(catalog.size(), 3u);
  RestoreSummary summary;
  summary.notRestored = {
      {0, RestoreResult::kFailed, "C:\\d\\a.txt", restore_text::Damaged()},
      {1, RestoreResult::kFailed, "C:\\d\\b.txt",
       restore_text::Damaged() + restore_text::OfVersion("Versions Vuvuver\\2026-12-12 10.00\\b.txt")},
      {2, RestoreResult::kFailed, "C:\\d\\c.txt", restore_text::CopyMissing()},
  };
  const OneFromAVersion chooser;
  MarkDamagedCopies(catalog, summary, &chooser);
  EXPECT_EQ(catalog.State(0), LineState::kDamagedInBackup);
  EXPECT_FALSE(catalog.Damaged(1)) << "its current copy was not restored";
  EXPECT_TRUE(catalog.Damaged(1, "D:\\Backup\\Versions Vuvuver\\2026-12-12 10.00\\b.txt"));
  EXPECT_FALSE(catalog.AnyDamaged(2));

  // Without a chooser, the current copies.
  RestoreCatalog again = RestoreCatalog::Read(fs, "D:\\Backup");
  MarkDamagedCopies(again, summary, nullptr);
  EXPECT_TRUE(again.Damaged(1));
}

}  // namespace
}  // namespace pelvar
