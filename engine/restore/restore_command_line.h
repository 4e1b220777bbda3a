#pragma once
// The program's command line: `/restore "<backup folder>" [/to "<folder>"]
// [/replace-older] [/asof "yyyy-mm-dd hh:mm"]` restores every line of a backup folder's index without
// a window; no command line at all starts the program as ever.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar {

// The exit codes of a restore from the command line.
inline constexpr int kExitRestored = 0;   // every file restored or left as asked
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitNoIndex = 2;    // no readable index, or a command line that is not one
inline constexpr int kExitBadSwitch = 2;

struct RestoreCommand {
  enum class Kind { kNone, kRestore, kBad };
  Kind kind = Kind::kNone;
  std::string backupDir;
  std::string intoFolder;    // empty: where they came from
  bool replaceOlder = false;
  std::uint64_t asOf = 0;    // yyyymmddhhmm: each file as it was then; 0: its current copy
  std::string problem;       // kBad: what the message box says
};

// `args` are the arguments after the program's own name, as given (UTF-8).
// Switches are told apart without regard to case, with "/" or "-".
RestoreCommand ParseRestoreCommand(const std::vector<std::string>& args);

// Restores every line of the command's backup folder (kind kRestore), the
// restore log written in `dataDir` (empty: none); returns the exit code.
int RunRestoreCommand(const RestoreCommand& command, FileSystem& fs, Clock& clock, const std::string& dataDir);

}  // namespace pelvar
