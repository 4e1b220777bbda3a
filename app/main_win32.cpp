// PelvarBackup.exe: the window and tray icon, or with a command line a
// restore or a check without them.
#include "platform/win32/win32.h"
#include "app/command_line_win32.h"
#include "app/module1_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::vector<std::string> args = pelvar::CommandLineArguments();
  if (!args.empty()) return pelvar::RunCommandLine(args);
  return pelvar::Main(instance);
}
