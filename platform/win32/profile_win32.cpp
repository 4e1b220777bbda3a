#include "platform/win32/profile_win32.h"

#include <vector>

#include "platform/win32/error_map_win32.h"
#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"

namespace pelvar {
namespace {
// Enough for every value but the longest paths; those read again in a larger buffer.
constexpr DWORD kFirstBufferSize = 512;
constexpr DWORD kLargestBufferSize = static_cast<DWORD>(kLongestPath) + 1;
}  // namespace

// The wide functions read 8-bit and UTF-16 files alike. The call fills the
// buffer up to its size minus one when the value is longer: then the buffer
// grows, up to the longest value the program takes.
std::string ProfileWin32::Read(const std::string& file, const std::string& section,
                               const std::string& key) {
  const std::wstring wideFile = Wide(file), wideSection = Wide(section), wideKey = Wide(key);
  std::vector<wchar_t> buffer(kFirstBufferSize);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    DWORD n = GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), L"", buffer.data(),
                                       size, wideFile.c_str());
    if (n + 1 < size || size >= kLargestBufferSize) {
      if (n >= size) n = size - 1;
      return Utf8(std::wstring_view(buffer.data(), n));
    }
    buffer.resize(size * 4 < kLargestBufferSize ? size * 4 : kLargestBufferSize);
  }
}

bool ProfileWin32::Write(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& value) {
  return WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                                    Wide(file).c_str()) != 0;
}

std::string ProfileWin32::WindowsDirectory() {
  wchar_t buffer[MAX_PATH];
  UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
  if (n == 0) ThrowLastError();
  if (n < MAX_PATH) return Utf8(std::wstring_view(buffer, n));
  // Too long for the usual buffer: the call reported the size it needs, so ask again
  // rather than cut a path in the middle.
  std::vector<wchar_t> longer(n + 1);
  n = GetWindowsDirectoryW(longer.data(), static_cast<UINT>(longer.size()));
  if (n == 0 || n >= longer.size()) ThrowLastError();
  return Utf8(std::wstring_view(longer.data(), n));
}

}  // namespace pelvar
