/*
 * Turns the process's own command line into one check or one restore and gives back its exit code.
 * The arguments are tried as a check first, and the restore parser sees them only when they are
 * neither a check nor a faulty one. Both ways then make their folders absolute, settle where the
 * log goes and hand over to the engine.
 */
#include "app/command_line_win32.h"

#include "engine/base/numbered_error.h"
#include "engine/check/check_command_line.h"
#include "engine/job/data_folder.h"
#include "engine/restore/restore_command_line.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/known_folders_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/prompter_win32.h"
#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"

#include <shellapi.h>

namespace pelvar {

namespace {

// A folder as the user meant it from the current folder: the restore takes
// paths apart by their drive or share.
std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  const std::wstring wide = Wide(path);
  // Asked without a buffer, the call returns the length with the closing null; given one that
  // fits, it returns the length without: 5, then 4, for C:\a. So written >= size means the result
  // did not fit, as when another thread changes the current folder in between, and the path goes
  // back as typed.
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), size, &full[0], nullptr);
  if (written == 0 || written >= size) return path;
  full.resize(written);
  return Utf8(full);
}

}  // namespace

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  // An empty list is also what a start without arguments gives, so WinMain then opens the window.
  if (!argv) return args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(argv[i]));
  LocalFree(argv);
  return args;
}

namespace {

// The data folder as the program chooses it, for the logs; no job is read.
// Empty when it cannot be made: the command goes on without a log.
std::string DataFolderForLogs(FileSystemWin32& fs, PrompterWin32& prompter) {
  ProfileWin32 profile;
  KnownFoldersWin32 known;
  DataFolder folder(fs, known, prompter);
  std::string windowsDir = profile.WindowsDirectory();
  if (windowsDir.empty() || windowsDir.back() != '\\') windowsDir += '\\';
  folder.Choose(windowsDir);
  // Copied before Make, so that a NumberedError from it leaves only this string to clear.
  std::string dataDir = folder.Dir();
  try {
    folder.Make();
  } catch (const NumberedError&) {
    dataDir.clear();
  }
  return dataDir;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args) {
  PrompterWin32 prompter;
  CheckCommand check = ParseCheckCommand(args);
  if (check.kind == CheckCommand::Kind::kBad) {
    // Ends here, because the restore parser would put its own problem text in place of this one.
    prompter.Show(check.problem, Icon::kCritical, Buttons::kOk);
    return kExitCheckNoIndex;
  }
  if (check.kind == CheckCommand::Kind::kCheck) {
    check.backupDir = FullPath(check.backupDir);
    FileSystemWin32 fs;
    ClockWin32 clock;
    const std::string dataDir = DataFolderForLogs(fs, prompter);
    return RunCheckCommand(check, fs, clock, dataDir);
  }
  RestoreCommand command = ParseRestoreCommand(args);
  if (command.kind != RestoreCommand::Kind::kRestore) {
    prompter.Show(command.problem, Icon::kCritical, Buttons::kOk);
    return kExitBadSwitch;
  }
  command.backupDir = FullPath(command.backupDir);
  // An empty intoFolder passes through FullPath unchanged and reaches RunRestoreCommand still
  // empty.
  command.intoFolder = FullPath(command.intoFolder);

  FileSystemWin32 fs;
  ClockWin32 clock;
  const std::string dataDir = DataFolderForLogs(fs, prompter);
  return RunRestoreCommand(command, fs, clock, dataDir);
}

}  // namespace pelvar
