#pragma once
// What a restore says of each file, in the window's list and in the restore
// log: each text in one place.
#include <cstddef>
#include <string>

#include "engine/base/numbered_error.h"

namespace pelvar::restore_text {

inline constexpr const char* kRestored = "Restored";
// Left as asked, or because the file there is newer.
inline constexpr const char* kLeftThere = "Left as it is: a file is already there";
inline constexpr const char* kLeftNewer = "Left as it is: the file there is newer than the copy";
inline constexpr const char* kLeftAsNew = "Left as it is: the file there is as new as the copy";
inline constexpr const char* kCancelled = "The restore was cancelled here; the files after this one were not looked at.";
inline constexpr const char* kStoppedDiskFull =
    "The restore was ended here after a full disk; the files after this one were not looked at.";

// "error 70 - Permission denied": the system's reason, as the run log gives it.
inline std::string Reason(const NumberedError& why) { return ErrorText(why); }

inline std::string RestoredTo(const std::string& target) { return "Restored to " + target; }
// A line restored from a kept version says which.
inline std::string FromVersion(const std::string& shown) { return " from " + shown; }
inline std::string OfVersion(const std::string& shown) { return " (the copy: " + shown + ")"; }
inline std::string NotRestored(const std::string& why) { return "Not restored: " + why; }
// The copy's bytes are not those its hash was taken of (a version's adds which copy).
inline std::string Damaged() { return NotRestored("the copy is damaged in the backup"); }
inline bool SaysDamaged(const std::string& why) { return why.compare(0, Damaged().size(), Damaged()) == 0; }
inline std::string CopyMissing() { return NotRestored("the copy is missing from the backup folder"); }
inline std::string RootMissing(const std::string& root) { return NotRestored("the drive " + root + " is not there"); }
inline std::string TooLong(std::size_t units) {
  return NotRestored("the path is too long for the file system (" + std::to_string(units) + " characters)");
}
inline std::string NoPlace() { return NotRestored("the source is no full path of a drive or a share"); }
inline std::string FolderThere() { return NotRestored("a folder of that name is there"); }
inline std::string FolderNotMade(const std::string& folder, const NumberedError& why) {
  return NotRestored("the folder " + folder + " could not be made: " + Reason(why));
}
inline std::string Failed(const NumberedError& why) { return NotRestored(Reason(why)); }
inline std::string DiskFullQuestion(const std::string& target, const NumberedError& why) {
  return "The disk is full: " + target + " could not be written (" + Reason(why) +
         ").\n\nGo on with the other files?";
}

}  // namespace pelvar::restore_text
