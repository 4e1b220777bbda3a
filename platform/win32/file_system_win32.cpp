#include "platform/win32/file_system_win32.h"

#include "platform/win32/error_map_win32.h"
#include "platform/win32/win32.h"

namespace pelvar {
namespace {

class FindHandle {
 public:
  explicit FindHandle(HANDLE h) : h_(h) {}
  ~FindHandle() {
    if (h_ != INVALID_HANDLE_VALUE) FindClose(h_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

bool Wanted(DWORD attributes, ListFilter filter) {
  // Hidden and system entries are left out by both filters.
  DWORD excluded = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if (filter == ListFilter::kPlainFiles) excluded |= FILE_ATTRIBUTE_DIRECTORY | kVolumeLabel;
  return (attributes & excluded) == 0;
}

class TextFileWin32 : public TextFile {
 public:
  explicit TextFileWin32(HANDLE h) : h_(h) {}
  ~TextFileWin32() override {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  TextFileWin32(const TextFileWin32&) = delete;
  TextFileWin32& operator=(const TextFileWin32&) = delete;

  void Write(const std::string& text) override {
    if (h_ == INVALID_HANDLE_VALUE) throw NumberedError(kBadFileName);
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
      DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
      DWORD written = 0;
      if (!WriteFile(h_, p, chunk, &written, nullptr)) ThrowLastError();
      // A write that takes nothing would loop for ever; the disk is full.
      if (written == 0) throw NumberedError(kDiskFull);
      p += written;
      left -= written;
    }
  }

  void Close() override {
    if (h_ == INVALID_HANDLE_VALUE) return;
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) ThrowLastError();
  }

 private:
  HANDLE h_;
};

}  // namespace

std::vector<std::string> FileSystemWin32::List(const std::string& pattern, ListFilter filter) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  FindHandle find(FindFirstFileA(pattern.c_str(), &data));
  if (find.get() == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    // Nothing matches, or the directory is gone: an empty listing.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_NO_MORE_FILES)
      return names;
    throw ErrorFromWin32(code);
  }
  do {
    if (Wanted(data.dwFileAttributes, filter)) names.emplace_back(data.cFileName);
  } while (FindNextFileA(find.get(), &data));
  DWORD code = GetLastError();
  if (code != ERROR_NO_MORE_FILES) throw ErrorFromWin32(code);
  return names;
}

void FileSystemWin32::Copy(const std::string& from, const std::string& to) {
  if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) ThrowLastError();
}

bool FileSystemWin32::CopyIfAbsent(const std::string& from, const std::string& to) {
  if (CopyFileA(from.c_str(), to.c_str(), TRUE)) return true;
  DWORD code = GetLastError();
  if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) return false;
  throw ErrorFromWin32(code);
}

int FileSystemWin32::GetAttributes(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) ThrowLastError();
  // "Normal" is how the platform says "none of the others": the program reads that as 0.
  if (attributes == FILE_ATTRIBUTE_NORMAL) return 0;
  return static_cast<int>(attributes);
}

void FileSystemWin32::SetAttributes(const std::string& path, int attributes) {
  if (attributes < 0 || attributes > 0xFFFF) throw NumberedError(kInvalidCall);
  // Clearing every flag is spelt "normal" to the platform.
  DWORD value = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : static_cast<DWORD>(attributes);
  if (!SetFileAttributesA(path.c_str(), value)) ThrowLastError();
}

std::int64_t FileSystemWin32::FileLength(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) ThrowLastError();
  return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void FileSystemWin32::Rename(const std::string& from, const std::string& to) {
  if (!MoveFileA(from.c_str(), to.c_str())) ThrowLastError();
}

void FileSystemWin32::Replace(const std::string& from, const std::string& to) {
  if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    ThrowLastError();
}

void FileSystemWin32::Delete(const std::string& path) {
  if (!DeleteFileA(path.c_str())) ThrowLastError();
}

std::unique_ptr<TextFile> FileSystemWin32::CreateText(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError();
  return std::make_unique<TextFileWin32>(h);
}

}  // namespace pelvar
