#pragma once
// What a check says: the log's lines and summary, and the balloon that
// tells damage found.
#include <string>
#include <vector>

#include "engine/base/platform.h"
#include "engine/check/backup_check.h"

namespace pelvar {

inline constexpr const char* kCheckLogName = "Check Vuvuver.txt";

// A copy or version not good, with what can be done about it.
struct ToldFinding {
  std::string shownName;  // a version's with "Versions Vuvuver\<run folder>\"
  std::string source;
  CheckFinding finding = CheckFinding::kNone;  // kNone: not known
  bool version = false;
  bool sourceGone = false;  // a copy whose source is not there to copy again
  std::string why;          // a read that failed: its error
  bool toldBefore = false;  // found so by an earlier check already: not told again
};

// "Checked 40000 copies and 1203 versions, 12.41 GB: 0 damaged, 0 missing, 15 not known"
std::string CheckSummary(const CheckTally& tally, Clock& clock);
// What was found, as the log's third column says it.
std::string FindingText(const ToldFinding& found);
// The balloon for the damaged and missing among `found` not told before
// (empty when none is): "The check of D:\Backup\ found 2 damaged copies (the first:
// C:\Users\me\report.docx). The next backup copies them again."
std::string DamageNotice(const std::string& backupDir, const std::vector<ToldFinding>& found);

}  // namespace pelvar
