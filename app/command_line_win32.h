#pragma once
// The program started with a command line: a restore or a check of a
// backup, without a window.
#include <string>
#include <vector>

namespace pelvar {

// The arguments after the program's own name, as UTF-8.
std::vector<std::string> CommandLineArguments();

// Runs the command `args` give (a restore, a check, or a message box naming a switch
// that is not one) and returns the program's exit code. Reads no job and
// starts no tray icon.
int RunCommandLine(const std::vector<std::string>& args);

}  // namespace pelvar
