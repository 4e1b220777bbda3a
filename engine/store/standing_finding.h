#pragma once
// What a check found about a copy stands until its source is copied again:
// a line copied after the check holds a new copy, which no check has read
// yet. So the damage told, the lines the next run mends and the restore
// window's State all follow the index alone, with nothing to clear.
#include "engine/store/backup_index.h"

namespace pelvar {

// The finding of the line's last check, or kNone when the copy is newer than
// that check (or it was never checked). A copy made in the check's own
// minute counts as before it: copied again once more rather than never.
inline CheckFinding StandingFinding(const IndexLine& line) {
  if (line.Finding() == CheckFinding::kNone || line.Checked() == 0 || line.copied > line.Checked())
    return CheckFinding::kNone;
  return line.Finding();
}

// A line whose copy the next run writes again, whatever Incremental backup says.
inline bool ToMend(const IndexLine& line) {
  const CheckFinding finding = StandingFinding(line);
  return finding == CheckFinding::kDamaged || finding == CheckFinding::kMissing;
}

}  // namespace pelvar
