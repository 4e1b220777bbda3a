#pragma once
// The system's folder picker: the folder chosen, or empty when the user
// cancelled (or chose something that is no folder of the file system).
#include <string>

#include "platform/win32/win32.h"

namespace pelvar {

std::string PickFolder(HWND owner, const std::string& title, const std::string& start);

}  // namespace pelvar
