#pragma once
// A helper program beside the test executable, run and, if asked, killed
// from outside at a chosen moment after it began its work.
#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace pelvar::testing {

// The path of `name` in the test executable's folder.
std::string ChildPath(const std::string& name);

// Runs `exe` with the name of a new event, then `args` (each quoted; none
// may end in a backslash). The child sets the event when its work begins;
// it is killed `killAfterMs` after that (never, when negative). Returns how
// long the work lasted until the process ended, in milliseconds; `exitCode`
// gets the child's exit code.
double RunChild(const std::string& exe, const std::vector<std::string>& args, double killAfterMs,
                DWORD* exitCode = nullptr);

}  // namespace pelvar::testing
