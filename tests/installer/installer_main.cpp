// installer_tests --exe=PATH --installer=PATH --version=X.Y.Z [gtest flags]:
// the release PelvarBackup.exe and the installer made from it (Unix or
// Windows paths), and the version both must carry.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/e2e/driver.h"
#include "tests/installer/package_files_win32.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  pelvar::installer::Inputs& given = pelvar::installer::Given();
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strncmp(arg, "--exe=", 6) == 0) given.exe = pelvar::e2e::WindowsPath(arg + 6);
    if (std::strncmp(arg, "--installer=", 12) == 0) given.installer = pelvar::e2e::WindowsPath(arg + 12);
    if (std::strncmp(arg, "--version=", 10) == 0) given.version = arg + 10;
  }
  // Wine starts the desktop process (explorer.exe) for the first program that
  // wants a desktop; started here, it is not a child of a setup run and does
  // not keep RunToEnd waiting for it.
  GetDesktopWindow();
  return RUN_ALL_TESTS();
}
