/*
 * Keeps one icon in the notification area and changes what it says. The narrow record in data_
 * adds and deletes the icon, while wide records built for the moment change its tip or show a
 * balloon; they carry the same window and id, by which the shell finds the icon. A standing and a
 * running text are remembered, and ApplyStanding makes the one tip out of them. Until Add has run,
 * requests to modify or delete the icon do not reach the shell.
 */
#include "ui/win32/tray_icon_win32.h"

#include <cstring>

#include "engine/base/platform.h"
#include "platform/win32/utf16_win32.h"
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
  // The tip's 11 letters fill bytes 0 to 10, the zero is byte 11, and 52 spaces fill bytes 12 to
  // 63.
  std::memset(data.szTip + tipLength + 1, ' ', kTrayTipField - tipLength - 1);
  return data;
}

namespace {
// The text cut to its field, whole characters only (a surrogate pair stays together).
template <std::size_t N>
void CopyCut(wchar_t (&field)[N], const std::wstring& text) {
  std::size_t length = text.size() < N ? text.size() : N - 1;
  // A cut must not end on the first half of a surrogate pair. In a field of 64 units, a text of 70
  // keeps 63, or 62 when the 63rd unit is such a half; a text that fits is left whole.
  if (length > 0 && length < text.size() && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
  std::memcpy(field, text.data(), length * sizeof(wchar_t));
  field[length] = L'\0';
}

// The wide record of the icon of `window` that changes what `flags` say.
TrayBalloonData WideRecord(HWND window, UINT flags) {
  TrayBalloonData data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = kTrayBalloonDataSize;
  data.hWnd = window;
  data.uID = ids::kTrayIconId;
  // The shell takes only the fields named by the flags, so the zeroed icon and callback message do
  // not overwrite those given by Add.
  data.uFlags = flags;
  return data;
}
}  // namespace

TrayBalloonData MakeTrayBalloonData(HWND window, const std::string& title, const std::string& text) {
  TrayBalloonData data = WideRecord(window, NIF_INFO);
  CopyCut(data.szInfoTitle, Wide(title));
  CopyCut(data.szInfo, Wide(text));
  data.dwInfoFlags = NIIF_INFO;
  data.uTimeout = 10000;
  return data;
}

namespace {
// `first` and, on a line of its own when not empty, `second`, cut with "..." to the field.
TrayBalloonData TipRecord(HWND window, const std::string& first, const std::string& second) {
  TrayBalloonData data = WideRecord(window, NIF_TIP);
  std::wstring tip = Wide(first);
  if (!second.empty()) tip += L"\n" + Wide(second);
  constexpr std::size_t kField = sizeof data.szTip / sizeof data.szTip[0];
  if (tip.size() >= kField) {
    // Room for three dots and the closing zero: a field of 128 units keeps 124 of the text, or 123
    // when the last one kept would be half a pair.
    std::size_t keep = kField - 4;
    if (tip[keep - 1] >= 0xD800 && tip[keep - 1] <= 0xDBFF) --keep;
    tip = tip.substr(0, keep) + L"...";
  }
  CopyCut(data.szTip, tip);
  return data;
}
}  // namespace

TrayBalloonData MakeTrayTipData(HWND window, const std::string& standing) {
  return TipRecord(window, kTrayTip, standing);
}

TrayBalloonData MakeTrayRunningTipData(HWND window, const std::string& running) {
  return TipRecord(window, kAppTitle, running);
}

bool IsPointerMove(HWND window, LPARAM lparam) {
  const DWORD at = GetMessagePos();
  // The casts keep the sign: on a monitor left of the primary one x is negative, and -5 would
  // otherwise read as 65531.
  POINT pointer{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  ScreenToClient(window, &pointer);
  return pointer.x == static_cast<short>(LOWORD(lparam)) && pointer.y == static_cast<short>(HIWORD(lparam));
}

void TrayIcon::ShowBalloon(const std::string& title, const std::string& text) {
  if (!added_) return;
  TrayBalloonData data = MakeTrayBalloonData(data_.hWnd, title, text);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::Add(HWND window, HICON icon) {
  data_ = MakeTrayIconData(window, icon);
  Shell_NotifyIconA(NIM_ADD, &data_);
  added_ = true;
  if (!standing_.empty()) ApplyStanding();
}

UINT TrayIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

void TrayIcon::AddAgain() {
  if (!added_) return;
  Shell_NotifyIconA(NIM_ADD, &data_);
  // The narrow record brings back only the plain tip, so the standing or running text has to be
  // put on again.
  ApplyStanding();
}

void TrayIcon::SetStanding(const std::string& standing) {
  if (standing == standing_) return;
  standing_ = standing;
  ApplyStanding();
}

void TrayIcon::SetRunning(const std::string& running) {
  if (running == running_) return;
  running_ = running;
  ApplyStanding();
}

void TrayIcon::ApplyStanding() {
  if (!added_) return;
  // The running text goes before the standing one, which stays stored and returns once running_ is
  // empty.
  TrayBalloonData data =
      running_.empty() ? MakeTrayTipData(data_.hWnd, standing_) : MakeTrayRunningTipData(data_.hWnd, running_);
  tip_ = data.szTip;
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::Delete() {
  if (!added_) return;
  Shell_NotifyIconA(NIM_DELETE, &data_);
  added_ = false;
}

}  // namespace pelvar
