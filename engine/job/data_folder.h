#pragma once
// The one folder for the job, its safety copy, the schedule record and the
// run log, chosen once at start-up; and the one message when it refuses writes.
#include <string>

#include "engine/base/platform.h"

namespace pelvar {

// The user's own folder, under the roaming application data.
inline constexpr const char* kUserFolderName = "Pelvar Backup";

class DataFolder {
 public:
  DataFolder(FileSystem& fs, KnownFolders& known, Prompter& prompter)
      : fs_(fs), known_(known), prompter_(prompter) {}

  // Once at start-up; `windowsDir` ends in a backslash. The user's folder
  // when it holds a job; else the Windows directory when a new file can be
  // made there; else the user's folder, which then reads a job kept in the
  // Windows directory or in its virtualized copy until the first save.
  void Choose(const std::string& windowsDir);

  // Where every file is written, with a trailing backslash.
  const std::string& Dir() const { return dir_; }
  // Where the job, its safety copy and the record are read from: Dir(), or
  // while moving in the old place, which is never written.
  const std::string& Source() const { return source_; }
  bool MovingIn() const { return source_ != dir_; }
  // The first save has kept the job in Dir().
  void MovedIn() { source_ = dir_; }

  // Makes the folder when it is missing; throws why it cannot.
  void Make();

  enum class Tell { kOnce, kEachTime };
  // After a write into the folder failed: true when the folder takes no new
  // file at all (made first if missing). The user is told which folder and
  // why, the first time, or each time for a write the user asked for.
  bool Refuses(Tell tell);

 private:
  bool HoldsJob(const std::string& dir);
  bool Exists(const std::string& path);
  bool Writable(const std::string& dir);

  FileSystem& fs_;
  KnownFolders& known_;
  Prompter& prompter_;
  std::string dir_, source_;
  bool told_ = false;
};

}  // namespace pelvar
