#include "platform/win32/known_folders_win32.h"

#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"

#include <shlobj.h>

namespace pelvar {
namespace {

// Empty when the shell knows no such folder for this user.
std::string KnownFolderPath(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) result = Utf8(path);
  CoTaskMemFree(path);
  return result;
}

}  // namespace

std::string KnownFoldersWin32::RoamingAppData() { return KnownFolderPath(FOLDERID_RoamingAppData); }

std::string KnownFoldersWin32::LocalAppData() { return KnownFolderPath(FOLDERID_LocalAppData); }

}  // namespace pelvar
