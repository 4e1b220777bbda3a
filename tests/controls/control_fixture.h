#pragma once
// A plain top-level window hosting controls, for the control tests.
#include <gtest/gtest.h>

#include <string>

#include "ui/win32/controls/control_host.h"

namespace pelvar::win32::testing {

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the posted messages (focus-lost reports).
  static void Pump();
  // WM_GETTEXT sent to `hwnd` as another process would.
  static std::string TextOf(HWND hwnd);
  // A directory of its own under the temporary directory, removed at TearDown.
  std::string MakeTempDir();
  static void WriteFile(const std::string& path);

  HWND parent_ = nullptr;
  ControlHost host_;

 private:
  std::string temp_;
};

}  // namespace pelvar::win32::testing
