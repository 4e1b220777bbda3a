#pragma once
// Reads copies and versions back and compares each with the hash recorded
// when it was written: good, damaged (the bytes differ, or cannot be read),
// missing (named, but not in its folder) or not known (no hash recorded).
// Each finding goes into its list's line with the minute of the check; a
// check writes no copy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/platform.h"
#include "engine/check/backup_lists.h"

namespace pelvar {

// What the check shows while it reads, and whether it is to stop.
class CheckProgress {
 public:
  virtual ~CheckProgress() = default;
  // Before each file and after each block: `done` files of `count` begun,
  // `bytesDone` of `bytesTotal` read.
  virtual void Checking(const std::string& path, std::size_t done, std::size_t count, std::uint64_t bytesDone,
                        std::uint64_t bytesTotal) = 0;
  // Asked after every block: true stops the check at once, the file being
  // read given no finding.
  virtual bool Cancelled() = 0;
};

// A copy or version that is not good.
struct NotGood {
  CheckItem item;
  CheckFinding finding = CheckFinding::kNone;  // kNone: not known
  std::string why;                             // a read that failed: its error
  bool toldBefore = false;                     // an earlier check found the same, and it stands
};

struct CheckTally {
  std::uint64_t copies = 0;    // checked, whatever was found
  std::uint64_t versions = 0;
  std::uint64_t bytes = 0;     // read
  std::uint64_t damaged = 0;
  std::uint64_t missing = 0;
  std::uint64_t notKnown = 0;
  bool cancelled = false;
  bool budgetSpent = false;    // stopped once the bytes read reached the budget
  std::string lostDrive;       // stopped: the backup's drive went away (its error)
  std::vector<NotGood> notGood;  // in the order found
  // The items looked at: the first copies + versions of those given.
  std::size_t Looked() const { return static_cast<std::size_t>(copies + versions); }
};

// Checks `items` of `lists` in order. With a `budget`, stops before the
// next file once that many bytes were read (0: no limit).
CheckTally CheckItems(FileSystem& fs, Clock& clock, BackupLists& lists, const std::vector<CheckItem>& items,
                      CheckProgress& progress, std::uint64_t budget = 0);

}  // namespace pelvar
