#pragma once
// The program's start-up procedure.
#include "engine/base/platform.h"
#include "platform/win32/win32.h"

namespace pelvar {

// Loads and shows the window, then runs the message loop until the program ends.
int Main(HINSTANCE instance);
// The same on another clock (a test build moves it).
int Main(HINSTANCE instance, Clock& clock);

}  // namespace pelvar
