#include "platform/win32/profile_win32.h"

#include <vector>

#include "platform/win32/error_map_win32.h"
#include "platform/win32/win32.h"

namespace pelvar {
namespace {
constexpr DWORD kBufferSize = 255;
// Room for the longest value a save writes, so every entry loads back whole.
constexpr DWORD kValueBufferSize = static_cast<DWORD>(kLongestProfileValue) + 1;
}  // namespace

std::string ProfileWin32::Read(const std::string& file, const std::string& section,
                               const std::string& key) {
  std::vector<char> buffer(kValueBufferSize);
  DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(), kValueBufferSize,
                                     file.c_str());
  if (n >= kValueBufferSize) n = kValueBufferSize - 1;
  return std::string(buffer.data(), n);
}

bool ProfileWin32::Write(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != 0;
}

std::string ProfileWin32::WindowsDirectory() {
  char buffer[kBufferSize];
  UINT n = GetWindowsDirectoryA(buffer, kBufferSize - 1);
  if (n == 0) ThrowLastError();
  if (n < kBufferSize - 1) return std::string(buffer, n);
  // Too long for the usual buffer: the call reported the size it needs, so ask again
  // rather than cut a path in the middle.
  std::vector<char> longer(n + 1);
  n = GetWindowsDirectoryA(longer.data(), static_cast<UINT>(longer.size()));
  if (n == 0 || n >= longer.size()) ThrowLastError();
  return std::string(longer.data(), n);
}

}  // namespace pelvar
