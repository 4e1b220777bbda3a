#pragma once
// A date and time box (the common date-time picker) showing
// "yyyy-mm-dd hh:mm", at the local time now at first. onChange fires when
// the user changes it.
#include <cstdint>
#include <functional>

#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class DateTimeBox : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);
  // The box's minute as yyyymmddhhmm.
  std::uint64_t Minute() const;
  // Sets the box to the local time now.
  void SetNow();
  std::function<void()> onChange;

 protected:
  bool OnNotify(const NMHDR& header, LRESULT& result) override;
};

}  // namespace pelvar::win32
