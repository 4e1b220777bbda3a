#pragma once
// Win32 error codes turned into the program's numbered errors.
#include "engine/base/numbered_error.h"
#include "platform/win32/win32.h"

namespace pelvar {

// Codes that the program tells apart come back with its own number and the
// standard description. Any other code keeps its own number, with the
// platform's text for it; a raw code that happens to equal one of the
// program's numbers is moved up by kUnmappedCodeOffset so that it can never
// be taken for that number.
inline constexpr int kUnmappedCodeOffset = 10000;

NumberedError ErrorFromWin32(DWORD code);

// Throws the mapped error of GetLastError().
[[noreturn]] void ThrowLastError();

}  // namespace pelvar
