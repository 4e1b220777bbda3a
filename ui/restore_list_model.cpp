/*
 * Keeps a sorted, filtered and ticked view over a borrowed table, working on line numbers instead
 * of copies of the lines. Reset starts it; sorting puts the full list and the shown list through
 * the same comparison, so Filter can draw from either and still give rows in the current order.
 * Ticks belong to line numbers, not rows, and so survive sorting and filtering until the next
 * Reset.
 */
#include "ui/restore_list_model.h"

#include <algorithm>
#include <numeric>

namespace pelvar {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// Paths and names as the file system compares them: ASCII letters without
// regard to case, the rest byte by byte.
int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes above 0x7F sort after ASCII whether or not char is signed.
    const unsigned char x = static_cast<unsigned char>(Lower(a[i]));
    const unsigned char y = static_cast<unsigned char>(Lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

void RestoreListModel::Reset(const RestoreLines* lines) {
  // Only the pointer is kept: the table must outlive its use here and keep its size, as the line
  // numbers and ticks are laid out for it once.
  lines_ = lines;
  const std::size_t count = lines ? lines->size() : 0;
  order_.resize(count);
  std::iota(order_.begin(), order_.end(), 0u);
  order_.shrink_to_fit();
  ticked_.assign(count, false);
  tickedCount_ = 0;
  filter_.clear();
  lowered_.clear();
  column_ = RestoreColumn::kBackupName;
  descending_ = false;
  shown_ = order_;
}

void RestoreListModel::SortBy(RestoreColumn column) {
  // Worked out before column_ is overwritten, as it needs the old column. Reset leaves kBackupName
  // ascending, so a first SortBy on that column turns to descending.
  descending_ = column == column_ ? !descending_ : false;
  column_ = column;
  Sort();
}

void RestoreListModel::StatesChanged() {
  if (column_ == RestoreColumn::kState) Sort();
}

void RestoreListModel::Sort() {
  if (!lines_) return;
  const RestoreLines& l = *lines_;
  // The texts lowered once for the sort, not at every comparison: a sort of
  // many thousand lines must not keep the window waiting.
  std::vector<std::string> texts;
  if (column_ == RestoreColumn::kSource || column_ == RestoreColumn::kBackupName) {
    texts.reserve(l.size());
    for (std::size_t line = 0; line < l.size(); ++line)
      texts.push_back(Lowered(column_ == RestoreColumn::kSource ? std::string_view(l.Source(line))
                                                                 : l.BackupName(line)));
  }
  // Ascending by the key, the line number breaking ties; descending turns
  // the key round but keeps the ties in the index's order.
  auto keyLess = [this, &l, &texts](std::uint32_t a, std::uint32_t b) -> int {
    switch (column_) {
      case RestoreColumn::kSource:
      case RestoreColumn::kBackupName:
        return CompareText(texts[a], texts[b]);
      case RestoreColumn::kLastCopied:
        return l.Copied(a) == l.Copied(b) ? 0 : (l.Copied(a) < l.Copied(b) ? -1 : 1);
      case RestoreColumn::kState:
        return l.State(a) == l.State(b) ? 0 : (l.State(a) < l.State(b) ? -1 : 1);
      case RestoreColumn::kVersions:
        return l.Versions(a) == l.Versions(b) ? 0 : (l.Versions(a) < l.Versions(b) ? -1 : 1);
    }
    return 0;
  };
  const bool down = descending_;
  // std::sort does not keep equal elements in place, so the line number has to settle ties; this
  // also makes shown_ come out in the same sequence as order_.
  auto less = [&](std::uint32_t a, std::uint32_t b) {
    const int c = keyLess(a, b);
    if (c != 0) return down ? c > 0 : c < 0;
    return a < b;
  };
  std::sort(order_.begin(), order_.end(), less);
  std::sort(shown_.begin(), shown_.end(), less);
}

bool RestoreListModel::Passes(std::size_t line, const std::string& lowered) const {
  if (lowered.empty()) return true;
  return Lowered(lines_->Source(line)).find(lowered) != std::string::npos;
}

void RestoreListModel::Filter(const std::string& text) {
  if (!lines_) return;
  std::string lowered = Lowered(text);
  // Typing on narrows what is shown already; anything else starts from every line.
  const bool narrowing = lowered.find(lowered_) != std::string::npos;
  // A path holding the new text also holds every part of it, so when the old filter lies inside
  // the new one, no hidden line can come back: doc to docs scans shown_, docs to doc scans order_.
  const std::vector<std::uint32_t>& from = narrowing ? shown_ : order_;
  std::vector<std::uint32_t> kept;
  kept.reserve(from.size());
  for (std::uint32_t line : from)
    if (Passes(line, lowered)) kept.push_back(line);
  kept.shrink_to_fit();
  // Swapped only after the loop, because from may refer to shown_ itself.
  shown_.swap(kept);
  filter_ = text;
  lowered_ = std::move(lowered);
}

void RestoreListModel::SetTick(std::size_t line, bool ticked) {
  // Skipping a tick that is already as asked keeps tickedCount_ equal to the number of true bits:
  // ticking the shown lines twice counts each once.
  if (line >= ticked_.size() || ticked_[line] == ticked) return;
  ticked_[line] = ticked;
  ticked ? ++tickedCount_ : --tickedCount_;
}

void RestoreListModel::ToggleRow(std::size_t row) {
  if (row >= shown_.size()) return;
  SetTick(shown_[row], !ticked_[shown_[row]]);
}

void RestoreListModel::TickShown(bool ticked) {
  for (std::uint32_t line : shown_) SetTick(line, ticked);
}

std::vector<std::size_t> RestoreListModel::TickedLines() const {
  std::vector<std::size_t> out;
  out.reserve(tickedCount_);
  for (std::size_t line = 0; line < ticked_.size(); ++line)
    if (ticked_[line]) out.push_back(line);
  return out;
}

std::string SelectedCountText(std::size_t ticked, std::size_t lines) {
  return std::to_string(ticked) + " of " + std::to_string(lines) + " selected";
}

}  // namespace pelvar
