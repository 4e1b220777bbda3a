/*
 * Maps an error number to its fixed English text and builds the exception that carries both.
 */
#include "engine/base/numbered_error.h"

namespace pelvar {

std::string StandardDescription(int number) {
  switch (number) {
    case kInvalidCall: return "Invalid procedure call or argument";
    case kOverflow: return "Overflow";
    case kTypeMismatch: return "Type mismatch";
    case kBadFileName: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kDeviceIO: return "Device I/O error";
    case kDiskFull: return "Disk full";
    case kDeviceUnavailable: return "Device unavailable";
    case kPermissionDenied: return "Permission denied";
    case kDiskNotReady: return "Disk not ready";
    case kPathFileAccess: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    default: return "";
  }
}

NumberedError::NumberedError(int number)
    : NumberedError(number, StandardDescription(number)) {}

// The base class is built before the members, so what() gets its copy of the text, such as "70
// Permission denied", before the last initializer moves it away. An unlisted number, say 9, gives
// "9 " with an empty description.
NumberedError::NumberedError(int number, std::string description)
    : std::runtime_error(std::to_string(number) + " " + description),
      number_(number),
      description_(std::move(description)) {}

}  // namespace pelvar
