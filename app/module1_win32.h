#pragma once
// The program's start-up procedure.
#include "platform/win32/win32.h"

namespace pelvar {

// Loads and shows the window, then runs the message loop until the program ends.
int Main(HINSTANCE instance);

}  // namespace pelvar
