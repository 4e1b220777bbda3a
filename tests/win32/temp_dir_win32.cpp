/*
 * Gives tests scratch directories and whole-file reads and writes on the real disk, turning each
 * UTF-8 path wide just before the system call. TempDir keeps its path with a trailing backslash,
 * and its destructor hands that path to RemoveTree, which strips it. Making a directory throws on
 * failure, the byte helpers report it to the caller, and removal ignores it.
 */
#include "tests/win32/temp_dir_win32.h"

#include <stdexcept>

#include "platform/win32/utf16_win32.h"

namespace pelvar::testing {

TempDir::TempDir() {
  wchar_t base[MAX_PATH];
  DWORD n = GetTempPathW(MAX_PATH, base);
  if (n == 0 || n >= MAX_PATH) throw std::runtime_error("no temporary directory");
  static unsigned serial = 0;
  // A name already taken, perhaps left by an earlier process with the same id, only moves on to
  // the next serial.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string candidate = Utf8(std::wstring_view(base, n)) + "pelvar_" + std::to_string(GetCurrentProcessId()) +
                            "_" + std::to_string(++serial);
    if (CreateDirectoryW(WidePath(candidate).c_str(), nullptr)) {
      path_ = candidate + "\\";
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() { RemoveTree(path_); }

bool WriteBytes(const std::string& path, const std::string& content) {
  HANDLE h = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // Empty content needs no write, since CREATE_ALWAYS has already cut the file to zero length.
  bool ok = content.empty() ||
            (WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
             written == content.size());
  // CloseHandle stands first so that a failed write still releases the handle.
  return CloseHandle(h) && ok;
}

std::string ReadBytes(const std::string& path, bool* ok) {
  if (ok) *ok = false;
  HANDLE h = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "";
  std::string content;
  char buffer[65536];
  DWORD got = 0;
  bool good = true;
  // A successful read of 0 bytes is the end: 70000 bytes come as 65536, 4464, then 0. A failed
  // read also stops the loop, keeping what came before.
  while ((good = ReadFile(h, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0)
    content.append(buffer, got);
  CloseHandle(h);
  if (ok) *ok = good;
  return content;
}

void MakeDir(const std::string& path) {
  if (!CreateDirectoryW(WidePath(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    throw std::runtime_error("cannot make " + path);
}

void RemoveTree(const std::string& path) {
  std::string dir = path;
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(WidePath(dir + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = Utf8(data.cFileName);
      if (name == "." || name == "..") continue;
      std::string child = dir + "\\" + name;
      // DeleteFileW refuses a read-only file, so the attributes are reset first.
      SetFileAttributesW(WidePath(child).c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(child);
      else
        DeleteFileW(WidePath(child).c_str());
    } while (FindNextFileW(find, &data));
    // An open search handle could keep the directory from being removed.
    FindClose(find);
  }
  RemoveDirectoryW(WidePath(dir).c_str());
}

}  // namespace pelvar::testing
