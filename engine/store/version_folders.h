#pragma once
// The copies a run replaced, kept in the destination's "Versions Vuvuver"
// folder: one folder per run that replaced any, named after the run's start
// ("2026-12-17 14.05"), holding each replaced copy under its backup name.
// A version in a run's folder is the copy that was current until that run:
// so a backup name's versions are found by one listing of the versions
// folder and one of each run folder, without a second index.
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

// One kept version of a backup name.
struct KeptVersion {
  std::uint64_t minute;  // the start of the run that replaced it (yyyymmddhhmm)
  std::string path;      // the version's full path
  std::int64_t length;
};

// Every version a destination keeps, read by one listing of the versions
// folder and one of each run folder; what a restore shows per line. A few
// bytes per version: the folded names' hashes, each folder's sorted.
class VersionCatalog {
 public:
  // Reads the catalog; a destination without versions has an empty one.
  // Listing failures leave that folder out.
  void Read(FileSystem& fs, const std::string& destinationDir, const std::function<void()>& pulse = nullptr);
  // How many run folders hold a version of `name` (a rare pair of equal
  // hashes may count one more; Versions looks for each).
  size_t Count(const std::string& name) const;
  // The versions of `name`, oldest first, each looked up for its length;
  // one that is not there (any more) is left out.
  std::vector<KeptVersion> Versions(const std::string& name) const;

 private:
  std::uint32_t HashOf(const std::string& name) const;
  struct Folder {
    RunFolder run;
    std::vector<std::uint32_t> hashes;  // sorted
  };
  FileSystem* fs_ = nullptr;
  std::string versionsDir_;  // with its last backslash
  std::vector<Folder> folders_;
};

}  // namespace pelvar
