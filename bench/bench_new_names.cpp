// bench_new_names.exe <dir> <count> short|long [way]
// How long one new name takes in a folder that already holds many files,
// made in each of the ways a kept copy could take one: an ordinary create, a
// create that asks for names told apart by case (the flag and the native
// call without the case-insensitive bit), a second name (hard link) onto a
// name not taken, and a second name put over a placeholder made the cheap
// way. Prints the milliseconds per name of each; the folder is left as it was.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "platform/win32/win32.h"

#include <winternl.h>

namespace {

using NtCreateFileFn = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK, PLARGE_INTEGER,
                                        ULONG, ULONG, ULONG, ULONG, PVOID, ULONG);
using NtSetInformationFileFn = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, ULONG);

struct LinkInformation {
  BOOLEAN replaceIfExists;
  HANDLE rootDirectory;
  ULONG fileNameLength;
  WCHAR fileName[1];
};
constexpr ULONG kFileLinkInformation = 11;
constexpr ULONG kFileCreate = 2;
constexpr ULONG kNonDirectory = 0x40, kSynchronous = 0x20;

NtCreateFileFn ntCreate;
NtSetInformationFileFn ntSetInformation;

std::wstring Name(const std::wstring& dir, const wchar_t* method, int i, bool longNames) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, longNames ? L"Quarterly report %ls%05d.dat" : L"%.2ls%05d.dat", method, i);
  return dir + L"\\" + buffer;
}

bool CreateOrdinary(const std::wstring& path, DWORD flags) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// Without OBJ_CASE_INSENSITIVE: a name to be found only as it is spelt.
bool CreateNative(const std::wstring& path) {
  std::wstring nt = L"\\??\\" + path;
  UNICODE_STRING name{static_cast<USHORT>(nt.size() * 2), static_cast<USHORT>(nt.size() * 2), &nt[0]};
  OBJECT_ATTRIBUTES attributes{};
  attributes.Length = sizeof attributes;
  attributes.ObjectName = &name;  // Attributes 0: no OBJ_CASE_INSENSITIVE
  IO_STATUS_BLOCK io{};
  HANDLE h = nullptr;
  NTSTATUS status = ntCreate(&h, GENERIC_WRITE | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL, 0,
                             kFileCreate, kNonDirectory | kSynchronous, nullptr, 0);
  if (status < 0) return false;
  CloseHandle(h);
  return true;
}

// A second name for `file` put over whatever `path` holds.
bool LinkOver(HANDLE file, const std::wstring& path) {
  std::wstring nt = L"\\??\\" + path;
  std::vector<char> buffer(sizeof(LinkInformation) + nt.size() * 2);
  auto* info = reinterpret_cast<LinkInformation*>(buffer.data());
  info->replaceIfExists = TRUE;
  info->rootDirectory = nullptr;
  info->fileNameLength = static_cast<ULONG>(nt.size() * 2);
  std::copy(nt.begin(), nt.end(), info->fileName);
  IO_STATUS_BLOCK io{};
  return ntSetInformation(file, &io, info, static_cast<ULONG>(buffer.size()), kFileLinkInformation) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bench_new_names <dir> <count> short|long\n");
    return 2;
  }
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  ntCreate = reinterpret_cast<NtCreateFileFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtCreateFile")));
  ntSetInformation = reinterpret_cast<NtSetInformationFileFn>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "NtSetInformationFile")));
  std::wstring dir;
  for (const char* p = argv[1]; *p; ++p) dir += static_cast<wchar_t>(*p);
  const int count = std::atoi(argv[2]);
  const bool longNames = std::string(argv[3]) == "long";
  const std::wstring source = dir + L"\\~link source.tmp";
  if (!CreateOrdinary(source, 0)) {
    std::fprintf(stderr, "no source file: %lu\n", GetLastError());
    return 1;
  }
  HANDLE sourceHandle = CreateFileW(source.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
  // A folder of its own, as the private folder is: a new name there is cheap.
  const std::wstring small = dir + L"\\~small";
  CreateDirectoryW(small.c_str(), nullptr);
  std::vector<std::wstring> made;
  // A fifth argument times only the ways whose text starts so.
  const std::string only = argc > 4 ? argv[4] : "";
  auto time = [&](const char* what, const wchar_t* method, auto&& make) {
    if (std::string(what).rfind(only, 0) != 0) return;
    int failed = 0;
    const double start = pelvar::bench::Now();
    for (int i = 0; i < count; ++i) {
      const std::wstring path = Name(dir, method, i, longNames);
      if (make(path))
        made.push_back(path);
      else
        ++failed;
    }
    const double ms = (pelvar::bench::Now() - start) * 1000 / count;
    std::printf("%-34s %.3f ms per name%s\n", what, ms, failed ? " (some failed)" : "");
    if (failed) std::printf("  %d failed, the last with %lu\n", failed, GetLastError());
  };
  // For the measure: a name already there is found at once (what telling a
  // replaced copy costs, a look at the copy and one at its source).
  WIN32_FILE_ATTRIBUTE_DATA data;
  time("look at a name already there", L"la", [&](const std::wstring&) {
    return GetFileAttributesExW(source.c_str(), GetFileExInfoStandard, &data) != 0;
  });
  time("create", L"ca", [](const std::wstring& p) { return CreateOrdinary(p, 0); });
  time("create, FILE_FLAG_POSIX_SEMANTICS", L"cp", [](const std::wstring& p) {
    return CreateOrdinary(p, FILE_FLAG_POSIX_SEMANTICS);
  });
  time("NtCreateFile, case kept", L"cn", [](const std::wstring& p) { return CreateNative(p); });
  time("hard link", L"hl", [&](const std::wstring& p) { return CreateHardLinkW(p.c_str(), source.c_str(), nullptr) != 0; });
  time("placeholder (native) + link over it", L"pl", [&](const std::wstring& p) {
    return CreateNative(p) && LinkOver(sourceHandle, p);
  });
  int moving = 0;
  // Each name kept, as a folder filling up would keep them.
  auto smallName = [&] { return small + L"\\m" + std::to_wstring(moving++) + L".tmp"; };
  time("link in a small folder", L"ls", [&](const std::wstring&) {
    const std::wstring from = smallName();
    return CreateHardLinkW(from.c_str(), source.c_str(), nullptr) != 0;
  });
  time("placeholder (native) + MoveFileEx", L"pm", [&](const std::wstring& p) {
    const std::wstring from = smallName();
    return CreateNative(p) && CreateHardLinkW(from.c_str(), source.c_str(), nullptr) &&
           MoveFileExW(from.c_str(), p.c_str(), MOVEFILE_REPLACE_EXISTING);
  });
  CloseHandle(sourceHandle);
  for (const std::wstring& path : made) DeleteFileW(path.c_str());
  for (int i = 0; i < moving; ++i) DeleteFileW((small + L"\\m" + std::to_wstring(i) + L".tmp").c_str());
  DeleteFileW(source.c_str());
  RemoveDirectoryW(small.c_str());
  return 0;
}
