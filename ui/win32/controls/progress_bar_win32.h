#pragma once
// A progress bar (the common control) counting done of total.
#include <cstddef>

#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class ProgressBar : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);
  // The bar's range is 0 to 10000: a count of any size fits.
  void SetProgress(std::size_t done, std::size_t total);
};

}  // namespace pelvar::win32
