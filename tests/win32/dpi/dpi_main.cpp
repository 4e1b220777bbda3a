// The window tests at one display scale: --dpi=N names the DPI the Wine
// prefix was set to (LogPixels) before this process started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/win32/dpi/expected_dpi.h"

namespace pelvar::testing {
int g_expectedDpi = 0;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--dpi=", 6) == 0) pelvar::testing::g_expectedDpi = std::atoi(argv[i] + 6);
  }
  if (pelvar::testing::g_expectedDpi <= 0) {
    std::fprintf(stderr, "usage: dpi_window_tests --dpi=N (the prefix's LogPixels)\n");
    return 2;
  }
  return RUN_ALL_TESTS();
}
