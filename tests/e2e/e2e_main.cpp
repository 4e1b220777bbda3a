// e2e_tests --app=PATH [--shifted-clock-app=PATH] [gtest flags]: PATH is
// PelvarBackup.exe (and its build on a clock the tests move), as a Unix or a
// Windows path; PELVAR_APP in the environment is the fallback for the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/e2e/driver.h"

namespace {

// Xvfb has no window manager: Wine then waits up to 2 s for every managed window
// that hides or closes (each message box, each end). Unmanaged windows, set in
// this run's prefix, hide at once.
void UnmanagedWindows() {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
  RegCloseKey(key);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (const char* env = std::getenv("PELVAR_APP")) pelvar::e2e::SetAppPath(env);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--app=", 6) == 0)
      pelvar::e2e::SetAppPath(argv[i] + 6);
    else if (std::strncmp(argv[i], "--shifted-clock-app=", 20) == 0)
      pelvar::e2e::SetShiftedClockAppPath(argv[i] + 20);
  UnmanagedWindows();
  return RUN_ALL_TESTS();
}
