/*
 * Shows done of total as a position on the common progress bar.
 */
#include "ui/win32/controls/progress_bar_win32.h"

#include <commctrl.h>

namespace pelvar::win32 {

namespace {
constexpr int kRange = 10000;
}

bool ProgressBar::Create(HWND parent, int id, int x, int y, int w, int h) {
  if (!CreateChild("msctls_progress32", WS_VISIBLE, 0, "", parent, id, x, y, w, h)) return false;
  SendMessageW(hwnd_, PBM_SETRANGE32, 0, kRange);
  return true;
}

void ProgressBar::SetProgress(std::size_t done, std::size_t total) {
  // A zero total shows an empty bar; 1 of 3 gives 3333, the fraction being cut off.
  const double part = total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total);
  SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(part * kRange), 0);
}

}  // namespace pelvar::win32
