#pragma once
// What the restore window's list shows of a backup folder's index: the lines
// in the order of the column clicked, narrowed to the source paths holding
// the filter's text, and which lines are ticked. Kept over the catalog's line
// numbers (4 bytes a line for the order, as many for the rows shown, one bit
// for the tick): the texts stay in the catalog.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/restore/restore_catalog.h"

namespace pelvar {

// The lines as the list reads them: the restore catalog, or a test's table.
class RestoreLines {
 public:
  virtual ~RestoreLines() = default;
  virtual std::size_t size() const = 0;
  virtual std::string Source(std::size_t line) const = 0;
  virtual std::string_view BackupName(std::size_t line) const = 0;
  virtual std::uint64_t Copied(std::size_t line) const = 0;
  virtual LineState State(std::size_t line) const = 0;
  // The versions kept of the line's backup name.
  virtual std::size_t Versions(std::size_t line) const = 0;
};

enum class RestoreColumn : std::uint8_t { kSource, kBackupName, kLastCopied, kState, kVersions };

class RestoreListModel {
 public:
  // Every line, none ticked, in the index's own order, no filter; null: none.
  void Reset(const RestoreLines* lines);

  // The rows of the list, and the line each shows.
  std::size_t Rows() const { return shown_.size(); }
  std::size_t LineAt(std::size_t row) const { return shown_[row]; }

  // Sorts by `column`, ascending; the same column again turns the order round.
  // Equal keys keep the index's order, so a sort never shuffles them.
  void SortBy(RestoreColumn column);
  RestoreColumn SortColumn() const { return column_; }
  bool Descending() const { return descending_; }
  // The states were filled in (or changed): a list sorted by state is sorted again.
  void StatesChanged();

  // Shows only the lines whose source path holds `text`, letter case aside
  // (empty: every line). The order stays.
  void Filter(const std::string& text);
  const std::string& FilterText() const { return filter_; }

  bool Ticked(std::size_t line) const { return line < ticked_.size() && ticked_[line]; }
  void ToggleRow(std::size_t row);
  // "Select all" and "Select none": the rows shown; lines the filter hides keep their tick.
  void TickShown(bool ticked);
  // Every ticked line, shown or not.
  std::size_t TickedCount() const { return tickedCount_; }
  // The ticked lines in the index's order: what a restore takes.
  std::vector<std::size_t> TickedLines() const;

 private:
  void SetTick(std::size_t line, bool ticked);
  void Sort();
  bool Passes(std::size_t line, const std::string& lowered) const;

  const RestoreLines* lines_ = nullptr;
  std::vector<std::uint32_t> order_;  // every line, sorted
  std::vector<std::uint32_t> shown_;  // the lines of order_ the filter lets through
  std::vector<bool> ticked_;
  std::size_t tickedCount_ = 0;
  std::string filter_;  // as typed
  std::string lowered_;  // lowered for the comparison
  RestoreColumn column_ = RestoreColumn::kBackupName;
  bool descending_ = false;
};

// "N of M selected", the count under the list.
std::string SelectedCountText(std::size_t ticked, std::size_t lines);

}  // namespace pelvar
