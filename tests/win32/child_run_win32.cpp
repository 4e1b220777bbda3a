/*
 * Runs a helper program in step with a test through a named event. The event's name goes first on
 * the child's command line; the clock starts once the child sets it and stops when the process has
 * ended, by itself or killed. Failed expectations here don't stop the function, so the caller
 * still gets a time back.
 */
#include "tests/win32/child_run_win32.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/win32/utf16_win32.h"

namespace pelvar::testing {

namespace {
std::wstring Quoted(const std::string& text) { return L"\"" + Wide(text) + L"\""; }
}  // namespace

std::string ChildPath(const std::string& name) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string self = Utf8(std::wstring_view(path, n));
  return self.substr(0, self.find_last_of('\\') + 1) + name;
}

double RunChild(const std::string& exe, const std::vector<std::string>& args, double killAfterMs, DWORD* exitCode) {
  static int serial = 0;
  const std::wstring eventName =
      L"pelvar_child_started_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++serial);
  // Made before the child starts, because the child only opens it by name. Manual reset keeps it
  // set once signalled.
  HANDLE started = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
  EXPECT_NE(started, nullptr);
  std::wstring command = Quoted(exe) + L" " + eventName;
  for (const std::string& arg : args) command += L" " + Quoted(arg);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "cannot start " << exe << ": " << GetLastError();
    CloseHandle(started);
    return 0;
  }
  // Waiting on the process too ends the wait at once when the child exits without signalling: the
  // result is then WAIT_OBJECT_0 + 1 and the expectation fails. With both signalled the lower
  // index wins, so a very quick child still passes.
  HANDLE waits[] = {started, pi.hProcess};
  EXPECT_EQ(WaitForMultipleObjects(2, waits, FALSE, 60000), WAIT_OBJECT_0) << "the child did not begin its work";
  const auto begin = std::chrono::steady_clock::now();
  if (killAfterMs >= 0) {
    Sleep(static_cast<DWORD>(killAfterMs));
    TerminateProcess(pi.hProcess, 9);
  }
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  const double lasted = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  if (exitCode) *exitCode = code;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  CloseHandle(started);
  return lasted;
}

}  // namespace pelvar::testing
