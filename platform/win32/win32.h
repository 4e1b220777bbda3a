#pragma once
// The one header that includes <windows.h>; Windows types stay under platform/win32 and ui/win32.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
