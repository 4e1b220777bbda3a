#pragma once
// What the installer tests look at: processes run to their very end, shortcut
// targets, registry values, known folders, small files. Nothing here knows gtest.
#include <functional>
#include <string>

#include "engine/base/same_text.h"
#include "platform/win32/win32.h"

namespace pelvar::installer {

// Set once by main() from the command line.
struct Inputs {
  std::string exe;        // the release PelvarBackup.exe (Windows path)
  std::string installer;  // the installer (Windows path)
  std::string version;    // the project's version, "1.0.0"
};
Inputs& Given();

// Runs `command_line` and waits until it and every process it started have
// ended (an NSIS uninstaller runs on from a copy of itself). The exit code is
// the first process's; false on a failed start or after `timeout_ms`.
// `meanwhile`, when given, is called with the first process's id every 100 ms
// while that process runs (to answer its message boxes).
bool RunToEnd(const std::string& command_line, int timeout_ms, DWORD* exit_code, std::string* error,
              const std::function<void(DWORD)>& meanwhile = nullptr);

// The target path of a .lnk shortcut, or "" when it cannot be read.
std::string ShortcutTarget(const std::string& lnk);

// A REG_SZ value under HKEY_LOCAL_MACHINE; false when the key or value is missing.
bool MachineString(const std::string& key, const std::string& name, std::string* value);
bool MachineKeyExists(const std::string& key);

// A folder by CSIDL (CSIDL_PROGRAM_FILES, CSIDL_COMMON_PROGRAMS, ...), no trailing backslash.
std::string Folder(int csidl);
std::string WindowsDir();

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
bool WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);

// Case-insensitive, as Windows compares paths.
inline bool SamePath(const std::string& a, const std::string& b) { return SameTextIgnoringCase(a, b); }

}  // namespace pelvar::installer
