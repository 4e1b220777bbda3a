#pragma once
// A backup never backs up itself. The destination holds the backup's own
// files (the copies, the index and its temporary file, the private folder,
// the kept versions), so a selection folder that is the destination, or
// lies inside it, is left out of the run. A drive's root (or a share's) as
// the destination holds the whole drive: there only the root itself and the
// program's own folders in it are left out, so that the drive's other
// folders are still backed up. Folders are
// compared as the file system tells them apart: folded as it folds names,
// on whole folder names, with or without their last backslash, and in the
// shape the system resolves a path to ('/' read as '\', repeated
// backslashes merged, "." and ".." resolved, the "\\?\" long form read as
// the path it names).
#include <string>
#include <vector>

#include "engine/run/destination_names.h"

namespace pelvar {

class DestinationOwnFolders {
 public:
  // `destinationDir` as the run or the window has it; empty holds nothing.
  DestinationOwnFolders(const std::string& destinationDir, CaseFold fold);

  // Whether `folder` is the destination or lies inside it.
  bool Holds(const std::string& folder) const;
  // Whether a selection entry's files lie there: the folder of a folder
  // entry ("C:\Data\*.*"), or the folder of a single file.
  bool HoldsEntry(const std::string& entry) const;

 private:
  std::string Compared(const std::string& folder) const;

  CaseFold fold_;
  std::string destination_;  // compared form, ending in a backslash
  bool root_ = false;        // a drive's or a share's root
  std::vector<std::string> ownNames_;  // folded: the program's folders in a root
};

// Whether any entry of the selection lies in the destination: the Where
// tab's note says so while it is so.
bool SelectionReachesDestination(const std::vector<std::string>& entries, const std::string& destinationDir,
                                 const CaseFold& fold);

// The run log's line (without its line end) of a run that left the
// destination's own folders out; `destinationDir` ends in a backslash.
std::string DestinationLeftOutLine(const std::string& destinationDir);

}  // namespace pelvar
