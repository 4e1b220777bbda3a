#include "platform/win32/file_system_win32.h"

#include <exception>
#include <vector>

#include "platform/win32/error_map_win32.h"
#include "platform/win32/utf16_win32.h"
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

bool IsAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool Wanted(DWORD attributes, ListFilter filter) {
  if (filter == ListFilter::kEverything) return true;
  // Hidden and system entries are left out by the other filters.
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

namespace {

// Hands each wanted entry of the listing to `take`, in the file system's order.
template <typename Take>
void ListEachEntry(const std::string& pattern, ListFilter filter, Take&& take) {
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileW(WidePath(pattern).c_str(), &data));
  if (find.get() == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    // Nothing matches, or the directory is gone: an empty listing.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_NO_MORE_FILES) return;
    throw ErrorFromWin32(code);
  }
  do {
    if (Wanted(data.dwFileAttributes, filter)) take(data);
  } while (FindNextFileW(find.get(), &data));
  DWORD code = GetLastError();
  if (code != ERROR_NO_MORE_FILES) throw ErrorFromWin32(code);
}

// Hands each wanted name of the listing to `take`, in the file system's order.
template <typename Take>
void ListEach(const std::string& pattern, ListFilter filter, Take&& take) {
  ListEachEntry(pattern, filter, [&](const WIN32_FIND_DATAW& data) { take(Utf8(data.cFileName)); });
}

std::int64_t Length(DWORD high, DWORD low) { return (static_cast<std::int64_t>(high) << 32) | low; }

// "Normal" is how the platform says "none of the others": the program reads that as 0.
int ProgramAttributes(DWORD attributes) {
  return attributes == FILE_ATTRIBUTE_NORMAL ? 0 : static_cast<int>(attributes);
}

FileTime FromFileTime(const FILETIME& time) {
  return (static_cast<FileTime>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

std::vector<std::string> FileSystemWin32::List(const std::string& pattern, ListFilter filter) {
  std::vector<std::string> names;
  ListEach(pattern, filter, [&](std::string name) { names.push_back(std::move(name)); });
  return names;
}

void FileSystemWin32::Patiently(const std::function<void()>& work, const std::function<void()>& pulse) {
  if (!pulse) return work();
  if (!worker_) worker_ = std::make_unique<PatientWorker>();
  std::exception_ptr failure;
  const std::function<void()> job = [&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  // No thread to be had, or it is busy with the call this pulse came from: the window waits.
  if (!worker_->Run(job, pulse)) return work();
  if (failure) std::rethrow_exception(failure);
}

NameList FileSystemWin32::ListPatiently(const std::string& pattern, ListFilter filter,
                                        const std::function<void()>& pulse) {
  // Straight into the one list: no string per name on the way.
  NameList names;
  Patiently([&] { ListEach(pattern, filter, [&](const std::string& name) { names.Add(name); }); }, pulse);
  return names;
}

// --- A copy tells a source it cannot read from a destination it cannot write ---
namespace {

// Whose failure a copy that failed with `code` was: asked only after the
// failure, so that a copy that goes through costs nothing more. The source's
// when it cannot be opened at all; when the copy met a sharing violation,
// when it cannot be opened the way the copy opens it (sharing reads only);
// when the copy met a lock or a read error, when it cannot be read through.
NumberedError CopyFailure(const std::wstring& source, DWORD code) {
  HANDLE h = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrorFromWin32(GetLastError()).MarkOnSource();
  DWORD sourceCode = 0;
  if (code == ERROR_SHARING_VIOLATION) {
    HANDLE strict = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (strict == INVALID_HANDLE_VALUE)
      sourceCode = GetLastError();
    else
      CloseHandle(strict);
  } else if (code == ERROR_LOCK_VIOLATION || code == ERROR_READ_FAULT || code == ERROR_CRC) {
    std::vector<char> buffer(1 << 16);
    DWORD read = 0;
    do {
      if (!ReadFile(h, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) sourceCode = GetLastError();
    } while (sourceCode == 0 && read != 0);
  }
  CloseHandle(h);
  if (sourceCode != 0) return ErrorFromWin32(sourceCode).MarkOnSource();
  return ErrorFromWin32(code);
}

}  // namespace

void FileSystemWin32::Copy(const std::string& from, const std::string& to) {
  const std::wstring source = WidePath(from);
  if (!CopyFileW(source.c_str(), WidePath(to).c_str(), FALSE)) throw CopyFailure(source, GetLastError());
}

bool FileSystemWin32::CopyIfAbsent(const std::string& from, const std::string& to) {
  const std::wstring source = WidePath(from);
  if (CopyFileW(source.c_str(), WidePath(to).c_str(), TRUE)) return true;
  DWORD code = GetLastError();
  if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) return false;
  throw CopyFailure(source, code);
}
// --- end of the source / destination split ---

// --- Copies the program reads and writes itself ---
namespace {

// Large blocks: few calls per file, and the disk reads ahead of them.
constexpr DWORD kBlockSize = 1 << 20;
// What a copy takes of its source's attributes (as the platform's copy
// does); a file just written carries the archive flag.
constexpr DWORD kCopiedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  // Closes it now, telling whether the last writes went through.
  DWORD Close() {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) ? 0 : GetLastError();
  }

 private:
  HANDLE h_;
};

// The length, last-write time and attributes of an open file. Not from
// GetFileInformationByHandle: for the volume's serial number it also gives,
// Wine asks its mount manager (another process) on every call, which cost
// more than the whole copy of a small file.
bool StampOfHandle(HANDLE h, FileStamp& stamp) {
  FILE_BASIC_INFO basic;
  FILE_STANDARD_INFO standard;
  if (!GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) ||
      !GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard))
    return false;
  stamp.length = standard.EndOfFile.QuadPart;
  stamp.lastWrite = static_cast<FileTime>(basic.LastWriteTime.QuadPart);
  stamp.attributes = static_cast<int>(basic.FileAttributes);
  return true;
}

NumberedError SourceError(DWORD code) { return ErrorFromWin32(code).MarkOnSource(); }

}  // namespace

bool FileSystemWin32::CopyInBlocks(const std::string& from, const std::string& to, bool overwrite,
                                   const std::function<void(const char* bytes, std::size_t size)>& written,
                                   SourceStamps* source) {
  // Every share mode: a file another program writes (a log, a database
  // that lets others read) is read all the same; one held without any
  // sharing still refuses.
  Handle in(CreateFileW(WidePath(from).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!in.valid()) throw SourceError(GetLastError());
  FileStamp atOpen;
  if (!StampOfHandle(in.get(), atOpen)) throw SourceError(GetLastError());
  const DWORD attributes = (static_cast<DWORD>(atOpen.attributes) & kCopiedAttributes) | FILE_ATTRIBUTE_ARCHIVE;
  Handle out(CreateFileW(WidePath(to).c_str(), GENERIC_WRITE, 0, nullptr, overwrite ? CREATE_ALWAYS : CREATE_NEW,
                         attributes | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!out.valid()) {
    const DWORD code = GetLastError();
    if (!overwrite && (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)) return false;
    throw ErrorFromWin32(code);
  }
  thread_local std::vector<char> buffer(kBlockSize);
  std::int64_t left = atOpen.length;
  while (left > 0) {
    const DWORD want = left < static_cast<std::int64_t>(kBlockSize) ? static_cast<DWORD>(left) : kBlockSize;
    DWORD got = 0;
    if (!ReadFile(in.get(), buffer.data(), want, &got, nullptr)) throw SourceError(GetLastError());
    if (got == 0) break;  // cut short meanwhile: the stamps tell
    for (DWORD done = 0; done < got;) {
      DWORD put = 0;
      if (!WriteFile(out.get(), buffer.data() + done, got - done, &put, nullptr)) ThrowLastError();
      if (put == 0) throw NumberedError(kDiskFull);  // a write that takes nothing
      done += put;
    }
    if (written) written(buffer.data(), got);
    left -= got;
  }
  FILETIME lastWrite;
  lastWrite.dwLowDateTime = static_cast<DWORD>(atOpen.lastWrite);
  lastWrite.dwHighDateTime = static_cast<DWORD>(atOpen.lastWrite >> 32);
  if (!SetFileTime(out.get(), nullptr, nullptr, &lastWrite)) ThrowLastError();
  FileStamp atEnd;
  if (!StampOfHandle(in.get(), atEnd)) throw SourceError(GetLastError());
  if (const DWORD code = out.Close()) throw ErrorFromWin32(code);
  if (source) {
    source->opened = atOpen;
    source->read = atEnd;
    // Bytes short of the length read at the start: changed, whatever the stamps say.
    if (left > 0) source->read.length = atOpen.length - left;
  }
  return true;
}
// --- end of the program's own copies ---

int FileSystemWin32::GetAttributes(const std::string& path) {
  DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) ThrowLastError();
  return ProgramAttributes(attributes);
}

void FileSystemWin32::SetAttributes(const std::string& path, int attributes) {
  if (attributes < 0 || attributes > 0xFFFF) throw NumberedError(kInvalidCall);
  // Clearing every flag is spelt "normal" to the platform.
  DWORD value = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : static_cast<DWORD>(attributes);
  if (!SetFileAttributesW(WidePath(path).c_str(), value)) ThrowLastError();
}

std::int64_t FileSystemWin32::FileLength(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) ThrowLastError();
  return Length(data.nFileSizeHigh, data.nFileSizeLow);
}

void FileSystemWin32::Rename(const std::string& from, const std::string& to) {
  if (!MoveFileW(WidePath(from).c_str(), WidePath(to).c_str())) ThrowLastError();
}

void FileSystemWin32::Replace(const std::string& from, const std::string& to) {
  if (!MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    ThrowLastError();
}

void FileSystemWin32::Delete(const std::string& path) {
  if (!DeleteFileW(WidePath(path).c_str())) ThrowLastError();
}

void FileSystemWin32::MakeDirectory(const std::string& path) {
  if (!CreateDirectoryW(WidePath(path).c_str(), nullptr)) ThrowLastError();
}

void FileSystemWin32::RemoveEmptyDirectory(const std::string& path) {
  if (!RemoveDirectoryW(WidePath(path).c_str())) ThrowLastError();
}

// A real new file, of a name no one else uses, gone again when its handle
// closes: what the folder's rights and its file system (read-only media, an
// immutable folder, virtualization switched off) allow, without judging them.
void FileSystemWin32::ProbeNewFile(const std::string& dir) {
  std::string base = dir;
  if (base.empty() || base.back() != '\\') base += '\\';
  base += "~Pelvar probe " + std::to_string(GetCurrentProcessId()) + "-";
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    const std::string name = base + std::to_string(GetTickCount() + attempt) + ".tmp";
    HANDLE h = CreateFileW(WidePath(name).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return;
    }
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) throw ErrorFromWin32(code);
  }
  throw NumberedError(kPathFileAccess);
}

std::unique_ptr<TextFile> FileSystemWin32::CreateText(const std::string& path) {
  HANDLE h = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError();
  return std::make_unique<TextFileWin32>(h);
}

std::vector<FileDetails> FileSystemWin32::ListDetails(const std::string& pattern, ListFilter filter) {
  std::vector<FileDetails> entries;
  ListEachDetails(pattern, filter, [&](const FileDetails& entry) { entries.push_back(entry); });
  return entries;
}

void FileSystemWin32::ListEachDetails(const std::string& pattern, ListFilter filter,
                                      const std::function<void(const FileDetails&)>& take) {
  FileDetails entry;
  ListEachEntry(pattern, filter, [&](const WIN32_FIND_DATAW& data) {
    entry.name = Utf8(data.cFileName);
    entry.length = Length(data.nFileSizeHigh, data.nFileSizeLow);
    entry.lastWrite = FromFileTime(data.ftLastWriteTime);
    entry.attributes = ProgramAttributes(data.dwFileAttributes);
    take(entry);
  });
}

void FileSystemWin32::SetLastWriteTime(const std::string& path, FileTime time) {
  // Only the attributes' right: a read-only file takes a new time too.
  HANDLE h = CreateFileW(WidePath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError();
  FILETIME written;
  written.dwLowDateTime = static_cast<DWORD>(time & 0xFFFFFFFFu);
  written.dwHighDateTime = static_cast<DWORD>(time >> 32);
  if (!SetFileTime(h, nullptr, nullptr, &written)) {
    const DWORD code = GetLastError();
    CloseHandle(h);
    throw ErrorFromWin32(code);
  }
  CloseHandle(h);
}

std::string FileSystemWin32::ReadBytes(const std::string& path) {
  HANDLE h = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError();
  std::string bytes;
  // Room for the whole file at once: a big index is not held twice while it grows.
  LARGE_INTEGER size{};
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 31))
    bytes.reserve(static_cast<size_t>(size.QuadPart));
  char buffer[1 << 16];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(h, buffer, sizeof buffer, &read, nullptr)) {
      const DWORD code = GetLastError();
      CloseHandle(h);
      throw ErrorFromWin32(code);
    }
    if (read == 0) break;
    bytes.append(buffer, read);
  }
  CloseHandle(h);
  return bytes;
}

}  // namespace pelvar

namespace pelvar {

AnsiText FileSystemWin32::ToAnsi(const std::string& text) {
  // Plain ASCII is the same in every ANSI code page: most paths and every
  // fixed text of the log take this way.
  if (IsAscii(text)) return AnsiText{text, true};
  // A system whose ANSI code page is UTF-8 holds every character as it is.
  const UINT codePage = GetACP();
  if (codePage == CP_UTF8) return AnsiText{text, true};

  const std::wstring wide = Wide(text);
  const int length = static_cast<int>(wide.size());
  // No best fit: a character the code page lacks must not turn into a
  // look-alike (a different name); it counts as missing.
  int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0,
                                 nullptr, nullptr);
  if (size <= 0) return AnsiText{std::string(text.size(), '?'), false};
  std::string bytes(static_cast<size_t>(size), '\0');
  BOOL usedDefault = FALSE;
  WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, &bytes[0], size, "?",
                      &usedDefault);
  return AnsiText{bytes, usedDefault == FALSE};
}

std::string FileSystemWin32::FoldCase(const std::string& name) {
  // Upper case, as the file system's own table folds names: ASCII alone
  // needs no call, and folds the same as the full mapping.
  if (IsAscii(name)) {
    std::string folded = name;
    for (char& c : folded)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return folded;
  }
  // Invariant, not the user's locale: a Turkish i must fold as the file
  // system folds it, which knows no locale.
  std::wstring wide = Wide(name);
  const int length = static_cast<int>(wide.size());
  std::wstring folded(wide.size(), L'\0');
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), length, &folded[0], length,
                    nullptr, nullptr, 0) != length)
    return Utf8(wide);
  return Utf8(folded);
}

}  // namespace pelvar

// Kept copies: the look that tells a replaced copy from the same one, and
// the room the versions may take.
namespace pelvar {

FileStamp FileSystemWin32::Stamp(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) ThrowLastError();
  // A folder where a copy goes is no copy to keep.
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw NumberedError(kPathFileAccess);
  FileStamp stamp;
  stamp.length = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.lastWrite = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
  stamp.attributes = ProgramAttributes(data.dwFileAttributes);
  return stamp;
}

bool FileSystemWin32::HardLink(const std::string& existing, const std::string& link) {
  if (CreateHardLinkW(WidePath(link).c_str(), WidePath(existing).c_str(), nullptr)) return true;
  const DWORD code = GetLastError();
  // How volumes without second names (FAT, exFAT, many shares) refuse one.
  if (code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED || code == ERROR_CALL_NOT_IMPLEMENTED ||
      code == ERROR_NOT_SAME_DEVICE || code == ERROR_INVALID_PARAMETER)
    return false;
  throw ErrorFromWin32(code);
}

VolumeSpace FileSystemWin32::FreeSpace(const std::string& dir) {
  std::string folder = dir;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  ULARGE_INTEGER available{}, total{}, free{};
  if (!GetDiskFreeSpaceExW(WidePath(folder).c_str(), &available, &total, &free)) ThrowLastError();
  return VolumeSpace{available.QuadPart, total.QuadPart};
}

}  // namespace pelvar

// Reading a copy back: big blocks in order, the cache told so, and nobody
// kept from the file meanwhile.
namespace pelvar {

void FileSystemWin32::ReadInBlocks(const std::string& path,
                                   const std::function<void(const char* bytes, std::size_t size)>& take) {
  constexpr DWORD kBlock = 1 << 20;
  Handle in(CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!in.valid()) ThrowLastError();
  // A small file takes a small buffer: most copies are far under a block.
  LARGE_INTEGER size{};
  DWORD room = kBlock;
  if (GetFileSizeEx(in.get(), &size) && size.QuadPart >= 0 && size.QuadPart < kBlock)
    room = static_cast<DWORD>(size.QuadPart) + 1;
  std::unique_ptr<char[]> buffer(new char[room]);
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(in.get(), buffer.get(), room, &read, nullptr)) ThrowLastError();
    if (read == 0) break;
    take(buffer.get(), read);
  }
}

}  // namespace pelvar
