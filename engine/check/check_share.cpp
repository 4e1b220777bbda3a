#include "engine/check/check_share.h"

#include <algorithm>

namespace pelvar {

std::uint64_t ShareBudget(std::uint64_t backupBytes) {
  // Rounded up: a thirtieth read each day covers the whole within 30 runs.
  return std::max(kLeastShareBytes, backupBytes / 30 + (backupBytes % 30 != 0));
}

std::vector<CheckItem> ShareOrder(const BackupLists& lists) {
  std::vector<CheckItem> items = lists.All();
  // 0 (never checked) sorts first by itself.
  std::stable_sort(items.begin(), items.end(), [&](const CheckItem& a, const CheckItem& b) {
    return lists.LineOf(a).Checked() < lists.LineOf(b).Checked();
  });
  return items;
}

}  // namespace pelvar
