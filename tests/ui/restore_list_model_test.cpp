#include "ui/restore_list_model.h"

#include <gtest/gtest.h>

namespace pelvar {
namespace {

struct Line {
  const char* source;
  const char* name;
  std::uint64_t copied;
  LineState state;
  std::size_t versions;
};

class TableLines : public RestoreLines {
 public:
  explicit TableLines(std::vector<Line> lines) : lines_(std::move(lines)) {}
  std::size_t size() const override { return lines_.size(); }
  std::string Source(std::size_t i) const override { return lines_[i].source; }
  std::string_view BackupName(std::size_t i) const override { return lines_[i].name; }
  std::uint64_t Copied(std::size_t i) const override { return lines_[i].copied; }
  LineState State(std::size_t i) const override { return lines_[i].state; }
  std::size_t Versions(std::size_t i) const override { return lines_[i].versions; }

 private:
  std::vector<Line> lines_;
};

// An index as it is written: sorted by backup name; same names in two folders,
// a numbered copy, letters of either case, one source never copied.
const TableLines kLines({
    {"C:\\Users\\me\\a\\notes.txt", "notes.txt", 202612151405, LineState::kSame, 2},
    {"C:\\Users\\me\\b\\notes.txt", "notes (2).txt", 202612151406, LineState::kNewerAtSource, 0},
    {"D:\\Work\\Plan.doc", "Plan.doc", 202612141200, LineState::kMissingAtSource, 12},
    {"\\\\server\\share\\budget.xls", "budget.xls", 0, LineState::kCopyMissing, 0},
    {"C:\\Users\\ME\\a\\zeta.txt", "zeta.txt", 202612151405, LineState::kSame, 2},
});

std::vector<std::size_t> Shown(const RestoreListModel& model) {
  std::vector<std::size_t> out;
  for (std::size_t row = 0; row < model.Rows(); ++row) out.push_back(model.LineAt(row));
  return out;
}

class RestoreListModelTest : public testing::Test {
 protected:
  void SetUp() override { model.Reset(&kLines); }
  RestoreListModel model;
};

TEST_F(RestoreListModelTest, StartsInTheIndexOrderWithNothingTicked) {
  EXPECT_EQ(Shown(model), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(model.TickedCount(), 0u);
}

TEST_F(RestoreListModelTest, SortsByEachColumnAndTurnsRoundOnASecondClick) {
  struct Case {
    RestoreColumn column;
    std::vector<std::size_t> ascending, descending;
  } cases[] = {
      // Letter case aside ("ME" and "me" are one folder); a backslash sorts before letters.
      {RestoreColumn::kSource, {3, 0, 4, 1, 2}, {2, 1, 4, 0, 3}},
      {RestoreColumn::kBackupName, {3, 1, 0, 2, 4}, {4, 2, 0, 1, 3}},
      // Equal keys keep the index's order both ways.
      {RestoreColumn::kLastCopied, {3, 2, 0, 4, 1}, {1, 0, 4, 2, 3}},
      {RestoreColumn::kState, {0, 4, 1, 2, 3}, {3, 2, 1, 0, 4}},
      // By count, not as text: 12 after 2.
      {RestoreColumn::kVersions, {1, 3, 0, 4, 2}, {2, 0, 4, 1, 3}},
  };
  for (const Case& c : cases) {
    model.Reset(&kLines);
    // The list starts sorted by backup name: a click there turns it round.
    if (c.column == RestoreColumn::kBackupName) model.SortBy(RestoreColumn::kSource);
    model.SortBy(c.column);
    EXPECT_EQ(Shown(model), c.ascending) << static_cast<int>(c.column);
    EXPECT_FALSE(model.Descending());
    model.SortBy(c.column);
    EXPECT_EQ(Shown(model), c.descending) << static_cast<int>(c.column);
    EXPECT_TRUE(model.Descending());
  }
}

TEST_F(RestoreListModelTest, FilterNarrowsAsTypedAndWidensWhenTextIsTakenBack) {
  struct Step {
    const char* text;
    std::vector<std::size_t> shown;
  } steps[] = {
      {"n", {0, 1, 2}},
      {"no", {0, 1}},
      {"NOTES", {0, 1}},          // letter case aside
      {"\\b\\", {1}},             // not a narrowing of "NOTES": from every line again
      {"", {0, 1, 2, 3, 4}},
      {"server", {3}},
      {"budget.xlsx", {}},
  };
  for (const Step& s : steps) {
    model.Filter(s.text);
    EXPECT_EQ(Shown(model), s.shown) << s.text;
  }
}

TEST_F(RestoreListModelTest, FilterKeepsTheSortAndASortKeepsTheFilter) {
  model.SortBy(RestoreColumn::kLastCopied);
  model.Filter("users");
  EXPECT_EQ(Shown(model), (std::vector<std::size_t>{0, 4, 1}));
  model.SortBy(RestoreColumn::kLastCopied);
  EXPECT_EQ(Shown(model), (std::vector<std::size_t>{1, 0, 4}));
}

TEST_F(RestoreListModelTest, SelectAllAndNoneTakeTheRowsShownAndTheCountTakesEveryTick) {
  model.ToggleRow(2);  // D:\Work\Plan.doc
  model.Filter("users");
  model.TickShown(true);
  EXPECT_EQ(model.TickedCount(), 4u);
  EXPECT_EQ(model.TickedLines(), (std::vector<std::size_t>{0, 1, 2, 4}));
  model.ToggleRow(0);  // row 0 of the filtered list: line 0
  EXPECT_FALSE(model.Ticked(0));
  EXPECT_EQ(model.TickedCount(), 3u);
  model.TickShown(true);  // ticking a ticked line again counts it once
  EXPECT_EQ(model.TickedCount(), 4u);
  model.TickShown(false);
  EXPECT_EQ(model.TickedLines(), (std::vector<std::size_t>{2}));  // the hidden line kept its tick
  model.Filter("");
  model.TickShown(false);
  EXPECT_EQ(model.TickedCount(), 0u);
  model.ToggleRow(99);  // past the end: nothing
  EXPECT_EQ(model.TickedCount(), 0u);
}

TEST_F(RestoreListModelTest, StatesFilledInLaterResortAListSortedByState) {
  TableLines lines({{"C:\\a", "a", 1, LineState::kUnknown}, {"C:\\b", "b", 1, LineState::kUnknown}});
  model.Reset(&lines);
  model.SortBy(RestoreColumn::kState);
  model.SortBy(RestoreColumn::kState);
  EXPECT_EQ(Shown(model), (std::vector<std::size_t>{0, 1}));
  lines = TableLines({{"C:\\a", "a", 1, LineState::kUnknown}, {"C:\\b", "b", 1, LineState::kCopyMissing}});
  model.StatesChanged();
  EXPECT_EQ(Shown(model), (std::vector<std::size_t>{1, 0}));
}

TEST(RestoreListTexts, Count) { EXPECT_EQ(SelectedCountText(2, 40000), "2 of 40000 selected"); }

}  // namespace
}  // namespace pelvar
