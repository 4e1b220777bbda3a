#pragma once
// A line's versions, opened from the restore window: each kept version
// (as it was until which run, its length) and the current copy, one of which
// the user restores with "Restore". The restore window is disabled while it
// is open, as under a dialog.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win32.h"
#include "ui/win32/object_window_win32.h"
#include "ui/win32/controls/control_host.h"
#include "ui/win32/controls/label_win32.h"
#include "ui/win32/controls/power_button_win32.h"
#include "ui/win32/controls/text_list_win32.h"

namespace pelvar {

class VersionsWindow {
 public:
  explicit VersionsWindow(HINSTANCE instance) : instance_(instance) {}
  ~VersionsWindow();
  VersionsWindow(const VersionsWindow&) = delete;
  VersionsWindow& operator=(const VersionsWindow&) = delete;

  // Opens over `owner` at `dpi` for the line of `source`; the last row is
  // the current copy, and it is the one selected at first.
  void Open(HWND owner, int dpi, const std::string& source, const std::vector<std::string>& rows);
  void Close();
  HWND Handle() const { return hwnd_; }
  // "Restore": the row picked. The window is closed first.
  std::function<void(std::size_t row)> onRestore;

 private:
  template <class T>
  friend LRESULT CALLBACK win32::ObjectWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Arrange();
  void OnRestore();

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  int dpi_ = 96;
  win32::ControlHost host_;
  win32::Label source_;
  win32::TextList list_;
  win32::PowerButton restore_, close_;
};

}  // namespace pelvar
