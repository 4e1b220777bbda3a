#pragma once
// A folder of the Wine prefix that refuses every change, as the Windows
// directory does for a standard user of today's Windows: `chattr +i` on the
// folder and on the files named (refused even to root), run on the Unix side.
// Undone when the object goes, and by scripts/wine-ctest.sh after the run.

#include <string>
#include <vector>

namespace pelvar::e2e {

// The Unix path of a Windows path of the prefix, "" when Wine cannot say.
std::string UnixPath(const std::string& windows_path);

// Runs `command` with /bin/sh on the Unix side and waits for its exit status;
// false when it could not be started or did not end within `timeout_ms`.
bool RunUnix(const std::string& command, int timeout_ms, int* status, std::string* error);

class RefusedFolder {
 public:
  RefusedFolder() = default;
  RefusedFolder(const RefusedFolder&) = delete;
  RefusedFolder& operator=(const RefusedFolder&) = delete;
  ~RefusedFolder() { Undo(); }

  // `dir` and `files` (full Windows paths) take no change from now on; false
  // and `error` when that could not be made so (chattr needs root).
  bool Refuse(const std::string& dir, const std::vector<std::string>& files, std::string* error);
  // Gives the folder and the files back; false when chattr -i failed.
  bool Undo(std::string* error = nullptr);

 private:
  std::vector<std::string> unix_paths_;
};

}  // namespace pelvar::e2e
