/*
 * Builds, reads and clears the files and folder trees that the tests share with the program under
 * test. Paths are held as UTF-8 and widened at the call that takes them. The job file cleanup
 * rests on the path functions and the tree removal, while the INI and line helpers work on text
 * already in memory. No state is kept between calls.
 */
#include "tests/e2e/prefix_files.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdio>

#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"

namespace pelvar::e2e {

std::string WindowsDir() {
  wchar_t buf[MAX_PATH] = {};
  UINT n = GetWindowsDirectoryW(buf, MAX_PATH);
  std::string dir = Utf8(std::wstring_view(buf, n));
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

std::string SettingsPath() { return WindowsDir() + "Vuvuver.ini"; }
std::string SafetyCopyPath() { return WindowsDir() + "Vuvuver.bak"; }
std::string LogPath() { return WindowsDir() + "Log Vuvuver.txt"; }
std::string ScheduleRecordPath() { return WindowsDir() + "Vuvuver Schedule.ini"; }

std::string UserFolder() {
  PWSTR path = nullptr;
  std::string dir;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path)) && path) dir = Utf8(path);
  // The shell wants this buffer freed even after a failed call; a null pointer is accepted too.
  CoTaskMemFree(path);
  return dir + "\\Pelvar Backup\\";
}

namespace {
void RemoveFile(const std::string& path) {
  // DeleteFileW refuses a read-only file, so the attributes are reset first. On a missing file
  // both calls fail, and that is ignored.
  SetFileAttributesW(WidePath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(WidePath(path).c_str());
}
}  // namespace

void RemoveJobFiles() {
  RemoveFile(SettingsPath());
  RemoveFile(SafetyCopyPath());
  RemoveFile(LogPath());
  RemoveFile(ScheduleRecordPath());
  RemoveFile(WindowsDir() + "Vuvuver Schedule.new");
  const std::string user = UserFolder();
  RemoveTree(user.substr(0, user.size() - 1));
}

bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesW(WidePath(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadFileBytes(const std::string& path, std::string* bytes) {
  bytes->clear();
  FILE* f = _wfopen(WidePath(path).c_str(), L"rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, n);
  std::fclose(f);
  return true;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  FILE* f = _wfopen(WidePath(path).c_str(), L"wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. It also flushes, so a
  // write error may show up just here.
  return std::fclose(f) == 0 && ok;
}

bool MakeDirs(const std::string& path) {
  // Starting at 3 skips the drive, so a path must begin like C:\. For C:\e2e\dst the loop makes
  // C:\e2e at i = 6 and C:\e2e\dst at i = 10.
  for (size_t i = 3; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\') {
      std::string part = path.substr(0, i);
      if (!CreateDirectoryW(WidePath(part).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    }
  }
  return true;
}

// Works depth first, because RemoveDirectoryW takes an empty folder only. A missing path falls
// through to that call, whose failure is ignored, so this can run before anything was made.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(WidePath(path + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = Utf8(fd.cFileName);
      if (name == "." || name == "..") continue;
      std::string full = path + "\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(full);
      else
        RemoveFile(full);
    } while (FindNextFileW(h, &fd));
    // An open search handle could keep the folder from being removed below.
    FindClose(h);
  }
  RemoveDirectoryW(WidePath(path).c_str());
}

bool MakeTree(const std::string& root, const std::map<std::string, std::string>& files) {
  if (!MakeDirs(root)) return false;
  for (const auto& [rel, content] : files) {
    std::string full = root + "\\" + rel;
    // A name ending in a backslash, such as dst\, asks for a folder; its content is ignored.
    if (!rel.empty() && rel.back() == '\\') {
      if (!MakeDirs(full.substr(0, full.size() - 1))) return false;
      continue;
    }
    size_t slash = full.find_last_of('\\');
    if (!MakeDirs(full.substr(0, slash)) || !WriteFileBytes(full, content)) return false;
  }
  return true;
}

namespace {
std::vector<std::string> EntriesIn(const std::string& dir, bool folders) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(WidePath(dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = Utf8(fd.cFileName);
    if (((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders && name != "." && name != "..")
      names.push_back(name);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

std::vector<std::string> FilesIn(const std::string& dir) { return EntriesIn(dir, false); }
std::vector<std::string> FoldersIn(const std::string& dir) { return EntriesIn(dir, true); }

std::vector<IniLine> ParseIni(const std::string& text) {
  std::vector<IniLine> lines;
  std::string section;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      section = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      // Kept with a marker as its value, so that a comparison shows the odd line instead of losing
      // it.
      lines.push_back({section, line, "<no '='>"});
      continue;
    }
    // The first = splits the line: a=b=c gives key a and value b=c. Blanks are not trimmed.
    lines.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
  }
  return lines;
}

std::string FormatIni(const std::vector<IniLine>& lines) {
  std::string out, section;
  bool first = true;
  for (const IniLine& l : lines) {
    // Without the flag, a leading section with an empty name would equal the initial value and get
    // no header.
    if (first || l.section != section) {
      out += "[" + l.section + "]\r\n";
      section = l.section;
      first = false;
    }
    out += l.key + "=" + l.value + "\r\n";
  }
  return out;
}

// A text ending in CR LF gives no empty last line. A lone LF does not split: it stays inside its
// line, where the last loop finds it.
std::vector<std::string> SplitCrLf(const std::string& text, bool* bare_lf) {
  std::vector<std::string> lines;
  *bare_lf = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos));  // a last line without its end
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  for (const std::string& l : lines)
    if (l.find('\n') != std::string::npos) *bare_lf = true;
  return lines;
}

std::string LocalHhMm(int plus_minutes, int* seconds_now) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  if (seconds_now) *seconds_now = st.wSecond;
  // The modulo wraps past midnight: 23:50 plus 20 is 1430 + 20 = 1450, which leaves 10, shown as
  // 00:10.
  int m = (st.wHour * 60 + st.wMinute + plus_minutes) % 1440;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60, m % 60);
  return buf;
}

std::string ShortDateToday() {
  char buf[64] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buf, sizeof buf);
  return buf;
}

}  // namespace pelvar::e2e
