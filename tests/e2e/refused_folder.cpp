/*
 * Makes a folder of the Wine prefix immutable with chattr and releases it again. Windows paths are
 * turned into Unix ones, quoted into a shell command and run by RunUnix, which polls a marker file
 * for the exit status. The object remembers the Unix paths from Refuse until an Undo succeeds.
 */
#include "tests/e2e/refused_folder.h"

#include <cstdlib>

#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/prefix_files.h"

namespace pelvar::e2e {
namespace {

std::string Quoted(const std::string& unix_path) { return "'" + unix_path + "'"; }

std::string PathList(const std::vector<std::string>& paths) {
  std::string list;
  for (const std::string& p : paths) list += " " + Quoted(p);
  return list;
}

}  // namespace

std::string UnixPath(const std::string& windows_path) {
  // Wine's own export; the caller frees the answer from the process heap.
  using ToUnix = char*(CDECL*)(LPCWSTR);
  // Looked up at run time because Wine alone exports it; elsewhere the lookup gives null and the
  // answer is empty.
  auto to_unix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return "";
  char* unix_path = to_unix(Wide(windows_path).c_str());
  if (!unix_path) return "";
  std::string result = unix_path;
  HeapFree(GetProcessHeap(), 0, unix_path);
  return result;
}

// Wine starts a Unix program through CreateProcess but hands back no handle
// to wait on: the command leaves its status in a file of its own, written
// under another name first so that it is whole once it is seen.
bool RunUnix(const std::string& command, int timeout_ms, int* status, std::string* error) {
  // Process id and serial give each call its own marker, so the late status of a timed-out command
  // is not taken for that of the next.
  static int serial = 0;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::string marker = Utf8(temp) + "pelvar-unix-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++serial) + ".status";
  const std::string unix_marker = UnixPath(marker);
  if (unix_marker.empty()) {
    *error = "no Unix path for " + marker;
    return false;
  }
  // The semicolon lets echo record the status of a failed command too. The whole script stands in
  // double quotes, so the command must use single quotes for its paths.
  std::string line = "/bin/sh -c \"" + command + "; echo $? > " + Quoted(unix_marker + ".part") + " && mv " +
                     Quoted(unix_marker + ".part") + " " + Quoted(unix_marker) + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA("Z:\\bin\\sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    *error = "CreateProcess of /bin/sh failed with " + std::to_string(GetLastError());
    return false;
  }
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  std::string text;
  // A marker not there yet reads as false, so the wait goes on. A timeout does not stop the
  // command itself.
  if (!WaitUntil([&] { return ReadFileBytes(marker, &text) && !text.empty(); }, timeout_ms)) {
    *error = "no exit status of \"" + command + "\" within " + std::to_string(timeout_ms) + " ms";
    return false;
  }
  DeleteFileW(Wide(marker).c_str());
  *status = std::atoi(text.c_str());
  return true;
}

bool RefusedFolder::Refuse(const std::string& dir, const std::vector<std::string>& files, std::string* error) {
  std::vector<std::string> paths;
  for (const std::string& p : files) paths.push_back(UnixPath(p));
  paths.push_back(UnixPath(dir));
  for (const std::string& p : paths)
    if (p.empty()) {
      *error = "no Unix path for a file of " + dir;
      return false;
    }
  // Stored before chattr runs, so that Undo can release what a failed or timed-out command did
  // mark. This replaces an earlier list: call Undo between two Refuse calls.
  unix_paths_ = paths;
  int status = -1;
  if (!RunUnix("chattr +i" + PathList(paths), 20000, &status, error)) return false;
  if (status != 0) {
    *error = "chattr +i failed with status " + std::to_string(status) + " (it needs root)";
    return false;
  }
  // Made so for real: no new file can be made in the folder.
  const std::string probe = (dir.back() == '\\' ? dir : dir + "\\") + "pelvar-refused-probe.tmp";
  // CREATE_NEW makes success mean a new file; delete-on-close removes the probe again if it could
  // be made.
  HANDLE h = CreateFileW(WidePath(probe).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                         FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    *error = dir + " still takes new files after chattr +i";
    return false;
  }
  return true;
}

bool RefusedFolder::Undo(std::string* error) {
  if (unix_paths_.empty()) return true;
  int status = -1;
  std::string why;
  const bool ran = RunUnix("chattr -i" + PathList(unix_paths_), 20000, &status, &why);
  if (ran && status == 0) {
    // Forgotten after success only, so a failed Undo can be tried again, at the latest by the
    // destructor.
    unix_paths_.clear();
    return true;
  }
  if (error) *error = ran ? "chattr -i failed with status " + std::to_string(status) : why;
  return false;
}

}  // namespace pelvar::e2e
