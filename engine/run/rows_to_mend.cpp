/*
 * Looks up the index line of each table row and marks the row when ToMend says so.
 */
#include "engine/run/rows_to_mend.h"

#include "engine/store/standing_finding.h"

namespace pelvar {

std::vector<bool> RowsToMend(const IndexedNames& named) {
  std::vector<bool> mend(named.lineOfRow.size(), false);
  for (std::size_t row = 0; row < named.lineOfRow.size(); ++row) {
    const std::uint32_t line = named.lineOfRow[row];
    // A row can have no line or one beyond the index; both are tested before the lookup and leave
    // it unmarked.
    if (line != kNoLine && line < named.index.lines.size()) mend[row] = ToMend(named.index.lines[line]);
  }
  return mend;
}

}  // namespace pelvar
