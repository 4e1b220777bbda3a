#pragma once
// How long a run's replaced copies are kept: "Keep replaced copies for [30]
// days" on the Where tab, [Versions] Days in the settings file.
#include <string>

namespace pelvar {

inline constexpr int kDefaultKeepDays = 30;
inline constexpr int kMostKeepDays = 3650;
inline constexpr const char* kKeepDaysSection = "Versions";
inline constexpr const char* kKeepDaysKey = "Days";

// The stored value: empty (a file from before the setting) means the
// default. Throws NumberedError 13 or 6 as a bad weekday number does.
int KeepDaysFromStored(const std::string& value);
// What the number box holds: digits only; empty means the default and more
// than the most means the most.
int KeepDaysFromBox(const std::string& text);

}  // namespace pelvar
