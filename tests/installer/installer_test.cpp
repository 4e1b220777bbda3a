// The installer as a Windows user gets it, run silently in this run's Wine
// prefix: what it puts in place, the program started from the Start menu
// shortcut's target, the refusal while that copy runs, and the uninstaller.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/installer/package_files_win32.h"

namespace pelvar::installer {
namespace {

constexpr int kRunTimeoutMs = 60000;
const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PelvarBackup";

struct Installed {
  std::string dir = Folder(CSIDL_PROGRAM_FILES) + "\\Pelvar Backup";
  std::string exe = dir + "\\PelvarBackup.exe";
  std::string uninstaller = dir + "\\Uninstall.exe";
  std::string start_menu = Folder(CSIDL_COMMON_PROGRAMS) + "\\Pelvar Backup.lnk";
  std::string start_at_logon = Folder(CSIDL_COMMON_STARTUP) + "\\Pelvar Backup.lnk";
  std::vector<std::string> files() const { return {exe, dir + "\\README.txt", uninstaller}; }
  std::vector<std::string> shortcuts() const { return {start_menu, start_at_logon}; }
};

// Runs a command to its end; its exit code, or -1 when it did not run or end.
long RunCommand(const std::string& command_line) {
  DWORD code = 0;
  std::string error;
  if (!RunToEnd(command_line, kRunTimeoutMs, &code, &error)) {
    ADD_FAILURE() << error;
    return -1;
  }
  return static_cast<long>(code);
}

void ExpectInPlace(const Installed& at) {
  for (const std::string& file : at.files()) EXPECT_TRUE(FileExists(file)) << file;
  for (const std::string& lnk : at.shortcuts()) {
    EXPECT_TRUE(FileExists(lnk)) << lnk;
    EXPECT_TRUE(SamePath(ShortcutTarget(lnk), at.exe)) << lnk << " -> " << ShortcutTarget(lnk);
  }
  EXPECT_TRUE(MachineKeyExists(kUninstallKey));
}

TEST(Installer, InstallsStartsAndUninstallsSilently) {
  ASSERT_TRUE(FileExists(Given().installer))
      << Given().installer << " is missing: scripts/package.sh makes it";
  const Installed at;
  ASSERT_FALSE(DirExists(at.dir)) << "this prefix has an installation already";

  ASSERT_EQ(RunCommand("\"" + Given().installer + "\" /S"), 0);
  {
    SCOPED_TRACE("after the silent install");
    ExpectInPlace(at);
    std::string name, version, uninstall;
    EXPECT_TRUE(MachineString(kUninstallKey, "DisplayName", &name) && name == "Pelvar Backup") << name;
    EXPECT_TRUE(MachineString(kUninstallKey, "DisplayVersion", &version) && version == Given().version)
        << version;
    EXPECT_TRUE(MachineString(kUninstallKey, "UninstallString", &uninstall) &&
                SamePath(uninstall, "\"" + at.uninstaller + "\""))
        << uninstall;
    EXPECT_EQ(ReadFile(at.exe), ReadFile(Given().exe)) << "the installed program is not the release build";
  }

  // The program the Start menu starts; a first start keeps its window open.
  const std::string target = ShortcutTarget(at.start_menu);
  ASSERT_FALSE(target.empty()) << at.start_menu;
  e2e::SetAppPath(target);
  e2e::App app;
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  ASSERT_NE(app.WaitMainWindow(30000), nullptr) << "no window from " << target;
  EXPECT_TRUE(app.MainVisible());

  // While it runs, neither a new setup nor the uninstaller changes anything:
  // a silent run declines at once with exit code 2. (_?= keeps the
  // uninstaller in place, so its own exit code is the answer.)
  struct Refusal {
    const char* what;
    std::string command_line;
  };
  for (const Refusal& r : {Refusal{"setup", "\"" + Given().installer + "\" /S"},
                           Refusal{"uninstall", "\"" + at.uninstaller + "\" /S _?=" + at.dir}}) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(RunCommand(r.command_line), 2);
    ExpectInPlace(at);
  }
  {
    // Started by hand, the setup asks; Cancel ends it, nothing changed.
    SCOPED_TRACE("setup, answered Cancel");
    std::string asked, error;
    DWORD code = 0;
    EXPECT_TRUE(RunToEnd("\"" + Given().installer + "\"", kRunTimeoutMs, &code, &error, [&](DWORD pid) {
      for (HWND box : e2e::WindowsOf(pid, "#32770", true)) {
        std::string text = e2e::WindowText(GetDlgItem(box, 0xFFFF));
        if (text.empty()) continue;
        asked = text;
        e2e::MessageBoxInfo info;
        info.hwnd = box;
        e2e::App::Answer(info, IDCANCEL);
      }
    })) << error;
    EXPECT_EQ(asked.rfind("Pelvar Backup is running.", 0), 0u) << asked;
    EXPECT_EQ(code, 2u);
    ExpectInPlace(at);
  }
  EXPECT_TRUE(app.Running()) << "a refusing setup ended the program";
  app.End();
  ASSERT_TRUE(app.WaitExit(20000));

  // The job, its safety copy, the run log and the schedule's record belong to
  // the user, in the Windows directory or in the user's own folder.
  const std::string user = Folder(CSIDL_APPDATA) + "\\Pelvar Backup";
  ASSERT_TRUE(CreateDirectoryA(user.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << user;
  std::vector<std::string> kept;
  for (const std::string& dir : {WindowsDir(), user})
    for (const char* name : {"Vuvuver.ini", "Vuvuver.bak", "Log Vuvuver.txt", "Vuvuver Schedule.ini"})
      kept.push_back(dir + "\\" + name);
  for (const std::string& file : kept) ASSERT_TRUE(WriteFile(file, "kept: " + file)) << file;

  // Uninstalled as Add/Remove Programs does it silently.
  std::string quiet;
  ASSERT_TRUE(MachineString(kUninstallKey, "QuietUninstallString", &quiet));
  EXPECT_TRUE(SamePath(quiet, "\"" + at.uninstaller + "\" /S")) << quiet;
  EXPECT_EQ(RunCommand(quiet), 0);
  SCOPED_TRACE("after the silent uninstall");
  for (const std::string& file : at.files()) EXPECT_FALSE(FileExists(file)) << file;
  EXPECT_FALSE(DirExists(at.dir)) << at.dir;
  for (const std::string& lnk : at.shortcuts()) EXPECT_FALSE(FileExists(lnk)) << lnk;
  EXPECT_FALSE(MachineKeyExists(kUninstallKey));
  for (const std::string& file : kept) EXPECT_EQ(ReadFile(file), "kept: " + file) << file;
}

}  // namespace
}  // namespace pelvar::installer
