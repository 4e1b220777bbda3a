#pragma once
// The identifiers live with the portable layout table; this name stays for the Win32 side.
#include "ui/control_ids.h"
