// e2e_tests --app=PATH [gtest flags]: PATH is PelvarBackup.exe, as a Unix or a
// Windows path; PELVAR_APP in the environment is the fallback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/e2e/driver.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (const char* env = std::getenv("PELVAR_APP")) pelvar::e2e::SetAppPath(env);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--app=", 6) == 0) pelvar::e2e::SetAppPath(argv[i] + 6);
  return RUN_ALL_TESTS();
}
