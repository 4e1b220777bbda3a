#include "platform/win32/error_map_win32.h"

#include <string>

#include "platform/win32/utf16_win32.h"

namespace pelvar {
namespace {

struct Mapping {
  DWORD code;
  int number;
};

// The one table, grouped by the number the program gives the code.
constexpr Mapping kMappings[] = {
    {ERROR_FILE_NOT_FOUND, kFileNotFound},

    {ERROR_PATH_NOT_FOUND, kPathNotFound},
    {ERROR_BAD_NETPATH, kPathNotFound},
    {ERROR_BAD_NET_NAME, kPathNotFound},

    {ERROR_ACCESS_DENIED, kPathFileAccess},
    {ERROR_FILE_EXISTS, kPathFileAccess},
    {ERROR_ALREADY_EXISTS, kPathFileAccess},
    {ERROR_CURRENT_DIRECTORY, kPathFileAccess},

    {ERROR_INVALID_DRIVE, kDeviceUnavailable},

    {ERROR_WRITE_PROTECT, kPermissionDenied},
    {ERROR_SHARING_VIOLATION, kPermissionDenied},
    {ERROR_LOCK_VIOLATION, kPermissionDenied},

    {ERROR_NOT_READY, kDiskNotReady},

    {ERROR_HANDLE_DISK_FULL, kDiskFull},
    {ERROR_DISK_FULL, kDiskFull},

    {ERROR_CRC, kDeviceIO},
    {ERROR_SEEK, kDeviceIO},
    {ERROR_WRITE_FAULT, kDeviceIO},
    {ERROR_READ_FAULT, kDeviceIO},

    {ERROR_INVALID_NAME, kBadFileName},
    {ERROR_BAD_PATHNAME, kBadFileName},
    {ERROR_FILENAME_EXCED_RANGE, kBadFileName},
};

constexpr int kToldApart[] = {kInvalidCall,   kOverflow,          kTypeMismatch,      kBadFileName,
                              kFileNotFound,  kDeviceIO,          kDiskFull,          kDeviceUnavailable,
                              kPermissionDenied, kDiskNotReady,   kPathFileAccess,    kPathNotFound};

std::string PlatformText(DWORD code) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::string text;
  if (n != 0 && buffer) text = Utf8(std::wstring_view(buffer, n));
  if (buffer) LocalFree(buffer);
  // The system's texts end in a full stop and a line break; the program's do not.
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                           text.back() == '.'))
    text.pop_back();
  if (text.empty()) text = "System error " + std::to_string(code);
  return text;
}

}  // namespace

NumberedError ErrorFromWin32(DWORD code) {
  for (const Mapping& m : kMappings)
    if (m.code == code) return NumberedError(m.number);
  // Codes beyond int (HRESULT-style values) keep their low 31 bits, as a positive number.
  int number = static_cast<int>(code & 0x7FFFFFFF);
  // A failure that left no code (0) must not read as "no error" either.
  if (number == 0) number = kUnmappedCodeOffset;
  for (int told : kToldApart)
    if (number == told) number += kUnmappedCodeOffset;
  return NumberedError(number, PlatformText(code));
}

void ThrowLastError() { throw ErrorFromWin32(GetLastError()); }

}  // namespace pelvar
