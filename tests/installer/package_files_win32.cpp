/*
 * Gives the installer tests their view of the Windows system: processes, shortcuts, registry,
 * folders and files. The largest piece runs a command inside a job object, so that descendants are
 * waited for as well as the first process, and are killed if time runs out. The other helpers are
 * thin, independent wrappers that turn an API failure into false or an empty string. The inputs
 * from the command line are the only state shared between calls.
 */
#include "tests/installer/package_files_win32.h"

#include <shlobj.h>
#include <shobjidl.h>
#include <objbase.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>


namespace pelvar::installer {

Inputs& Given() {
  static Inputs inputs;
  return inputs;
}

namespace {

// The processes still in `job`, by name, for a failure message.
std::string Left(HANDLE job) {
  // The list type ends in a single id slot, so the 63 that follow make room for 64 ids. With more
  // processes than that the query fails and the message goes without names.
  struct {
    JOBOBJECT_BASIC_PROCESS_ID_LIST list;
    ULONG_PTR more[63];
  } ids{};
  if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, &ids, sizeof ids, nullptr)) return "";
  std::string names = "; still running:";
  for (DWORD i = 0; i < ids.list.NumberOfProcessIdsInList; ++i) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                 static_cast<DWORD>(ids.list.ProcessIdList[i]));
    // The "?" stands when the process cannot be opened or its path cannot be read, for instance
    // because it has just ended.
    char name[MAX_PATH] = "?";
    DWORD size = MAX_PATH;
    if (process) {
      QueryFullProcessImageNameA(process, 0, name, &size);
      CloseHandle(process);
    }
    names += std::string(" ") + name;
  }
  return names;
}

}  // namespace

bool RunToEnd(const std::string& command_line, int timeout_ms, DWORD* exit_code, std::string* error,
              const std::function<void(DWORD)>& meanwhile) {
  // A job holds every process the command starts, however deep.
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job == nullptr) {
    *error = "CreateJobObjectA failed with " + std::to_string(GetLastError());
    return false;
  }
  // What is left when this returns (a timeout) goes with the job.
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // Closing the last handle to the job now kills whatever is still in it.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = command_line;
  // Created suspended, the process cannot start a child before it is in the job; such a child
  // would escape both the wait and the kill. The copy in `cmd` is there because the parameter is a
  // non-const char*.
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &si,
                      &pi)) {
    *error = "CreateProcessA(" + command_line + ") failed with " + std::to_string(GetLastError());
    CloseHandle(job);
    return false;
  }
  if (!AssignProcessToJobObject(job, pi.hProcess)) {
    *error = "AssignProcessToJobObject failed with " + std::to_string(GetLastError());
    // The process is not in the job here, so closing the job would leave it suspended for good; it
    // has to be ended by hand.
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(job);
    return false;
  }
  bool ok = true;
  ResumeThread(pi.hThread);
  DWORD start = GetTickCount();
  // Milliseconds left of one budget shared by both waits below. Unsigned subtraction stays right
  // when the tick count wraps, and the comparison stops the result from going below 0.
  auto left = [&] {
    DWORD spent = GetTickCount() - start;
    return spent >= static_cast<DWORD>(timeout_ms) ? 0 : static_cast<DWORD>(timeout_ms) - spent;
  };
  // Waits in slices of at most 100 ms so that `meanwhile` gets its turns; with 40 ms left the
  // slice is 40.
  while (ok && WaitForSingleObject(pi.hProcess, std::min<DWORD>(left(), 100)) == WAIT_TIMEOUT) {
    if (left() == 0) ok = false;
    if (meanwhile) meanwhile(pi.dwProcessId);
  }
  // Read before waiting for the descendants, as this is the first process's own code. After a
  // timeout it can be STILL_ACTIVE (259).
  GetExitCodeProcess(pi.hProcess, exit_code);
  // The first process may have ended while its children run on, so the job's count of active
  // processes is polled until it reaches 0.
  for (;;) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    if (!ok || !QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                          nullptr)) {
      ok = false;
      break;
    }
    if (info.ActiveProcesses == 0) break;
    if (left() == 0) {
      ok = false;
      break;
    }
    Sleep(100);
  }
  // The names must be gathered before the job is closed, since closing it ends those processes.
  if (!ok) *error = command_line + ": did not end within " + std::to_string(timeout_ms) + " ms" + Left(job);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  CloseHandle(job);
  return ok;
}

std::string ShortcutTarget(const std::string& lnk) {
  std::string target;
  // S_FALSE, for COM already initialized on this thread, counts as success and needs its
  // CoUninitialize too. A failed call must not be balanced, hence the test at the end.
  HRESULT init = CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      std::wstring wide(lnk.begin(), lnk.end());  // the test's paths are ASCII
      char path[MAX_PATH] = {};
      if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ)) &&
          SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)))
        target = path;
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return target;
}

bool MachineString(const std::string& key, const std::string& name, std::string* value) {
  char buffer[1024] = {};
  DWORD size = sizeof buffer;
  // The flag refuses values of other types, and RegGetValueA makes sure the text ends in a zero. A
  // value too long for the 1024 bytes also returns false, and `*value` is then left as it was.
  if (RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return false;
  *value = buffer;
  return true;
}

bool MachineKeyExists(const std::string& key) {
  HKEY hkey;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS) return false;
  RegCloseKey(hkey);
  return true;
}

std::string Folder(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
  return path;
}

std::string WindowsDir() {
  char path[MAX_PATH] = {};
  GetWindowsDirectoryA(path, MAX_PATH);
  return path;
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Binary mode keeps line ends and zero bytes as they are. A file that cannot be opened reads as
// "", just like an empty one, so FileExists is needed to tell them apart.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace pelvar::installer
