#pragma once
// Every text the window's reactions show, in one place, exactly as the user sees it.
#include <string>

#include "engine/base/numbered_error.h"

namespace pelvar::msg {

// Schedule boxes.
inline constexpr const char* kInvalidTime = "Invalid time.";
inline constexpr const char* kInvalidInterval = "Invalid interval.";

// "&Save and minimize" validation.
inline constexpr const char* kNoSelection =
    "You must specify at least one file or directory for the backup!";
inline constexpr const char* kNoDestination = "You must specify the destiny dir.";
inline constexpr const char* kDestinationIsC = "The destiny dir was left as C:\\.\n\nConfirm?";
inline constexpr const char* kNoStartTime = "You must specify a time for the backup!";
inline constexpr const char* kNoInterval = "You must specify an interval for the backup!";

// Close query.
inline constexpr const char* kEndApplication = "This will end the application.\n\nAre you sure?";

// Drive lists.
inline constexpr const char* kDriveNotAvailable = "The selected drive is not available.";

// The masked box refuses a text that does not fit its mask.
inline constexpr int kInvalidPropertyValue = 380;
inline constexpr const char* kInvalidPropertyValueText = "Invalid property value";

// The usual report of a failure: its number, a line feed and its description.
inline std::string NumberAndDescription(const NumberedError& e) {
  return std::to_string(e.Number()) + "\n" + e.Description();
}

}  // namespace pelvar::msg
