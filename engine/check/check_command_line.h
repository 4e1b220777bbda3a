#pragma once
// `PelvarBackup.exe /check "<backup folder>"`: reads the whole backup back
// without a window, a tray icon or a job, and writes the check log.
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar {

inline constexpr int kExitCheckGood = 0;     // no current copy damaged or missing
inline constexpr int kExitCheckFound = 1;    // a current copy damaged or missing
inline constexpr int kExitCheckNoIndex = 2;  // no readable index, or a command line that is not one

struct CheckCommand {
  enum class Kind { kNone, kCheck, kBad };
  Kind kind = Kind::kNone;  // kNone: the arguments are no check's
  std::string backupDir;
  std::string problem;      // kBad: what the message box says
};

// `args` after the program's own name; kNone unless one of them is the
// switch /check (or -check, in any case).
CheckCommand ParseCheckCommand(const std::vector<std::string>& args);

// Checks the command's backup folder, the log written into `dataDir`
// (empty: none); returns the exit code.
int RunCheckCommand(const CheckCommand& command, FileSystem& fs, Clock& clock, const std::string& dataDir);

}  // namespace pelvar
