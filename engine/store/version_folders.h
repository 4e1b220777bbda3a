#pragma once
// The copies a run replaced, kept in the destination's "Versions Vuvuver"
// folder: one folder per run that replaced any, named after the run's start
// ("2026-12-17 14.05"), holding each replaced copy under its backup name.
// A version in a run's folder is the copy that was current until that run,
// so the index's backup names are all a restore needs to find them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar {

inline constexpr const char* kVersionsFolderName = "Versions Vuvuver";

// "yyyy-mm-dd hh.mm" of a run's start.
std::string RunFolderName(const DateTime& start);
// The moment a run folder's name gives, as the index keeps moments
// (yyyymmddhhmm); 0 for a name of any other form.
std::uint64_t RunFolderMinute(std::string_view name);
// Minutes from a fixed day to `minute` (yyyymmddhhmm), for the age of a folder.
std::int64_t MinutesSinceEpoch(std::uint64_t minute);

// Whether `path` (a selection entry) lies in the versions folder of
// `destinationDir`: kept versions are never backed up themselves.
bool InVersionsFolder(FileSystem& fs, const std::string& path, const std::string& destinationDir);

struct RunFolder {
  std::string name;     // as listed
  std::uint64_t minute;  // yyyymmddhhmm
};

// The run folders under `destinationDir` (ending in a backslash), oldest
// first; a folder of another name is none of them. Lists once, patiently.
std::vector<RunFolder> ListRunFolders(FileSystem& fs, const std::string& destinationDir,
                                      const std::function<void()>& pulse = nullptr);

}  // namespace pelvar
