#include "ui/win32/tray_icon_win32.h"

#include <cstring>

#include "ui/win32/control_ids.h"

namespace pelvar {

TrayIconData MakeTrayIconData(HWND window, HICON icon) {
  TrayIconData data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = kTrayIconDataSize;
  data.hWnd = window;
  data.uID = ids::kTrayIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;  // 7
  data.uCallbackMessage = ids::kTrayCallbackMessage;
  data.hIcon = icon;
  // The first-version record ends after 64 bytes of tip; the later fields
  // of the structure are not part of it.
  static_assert(sizeof data.szTip >= kTrayTipField, "tip field");
  const std::size_t tipLength = std::strlen(kTrayTip);
  std::memcpy(data.szTip, kTrayTip, tipLength);
  data.szTip[tipLength] = '\0';
  std::memset(data.szTip + tipLength + 1, ' ', kTrayTipField - tipLength - 1);
  return data;
}

void TrayIcon::Add(HWND window, HICON icon) {
  data_ = MakeTrayIconData(window, icon);
  Shell_NotifyIconA(NIM_ADD, &data_);
  added_ = true;
}

UINT TrayIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

void TrayIcon::AddAgain() {
  if (added_) Shell_NotifyIconA(NIM_ADD, &data_);
}

void TrayIcon::Delete() {
  if (!added_) return;
  Shell_NotifyIconA(NIM_DELETE, &data_);
  added_ = false;
}

}  // namespace pelvar
