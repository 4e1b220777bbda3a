#pragma once
// The notification-area icon: one first-version record, added at load and
// deleted with the same record on the confirmed close.
#include <cstddef>
#include <string>

#include "platform/win32/win32.h"
#include <shellapi.h>

namespace pelvar {

// The first-version record: the size the oldest shells know, so every shell
// takes it.
using TrayIconData = NOTIFYICONDATAA;
inline constexpr DWORD kTrayIconDataSize = NOTIFYICONDATAA_V1_SIZE;
inline constexpr std::size_t kTrayTipField = 64;
#if defined(_WIN32) && !defined(_WIN64)
static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "first-version record is 88 bytes");
#endif

inline constexpr const char* kTrayTip = "Auto Backup";

// A balloon on the same icon (the record's window and id): the wide record
// of the second version, which carries the balloon's title and text. Only
// the balloon is given, so the tip stays "Auto Backup".
using TrayBalloonData = NOTIFYICONDATAW;
inline constexpr DWORD kTrayBalloonDataSize = NOTIFYICONDATAW_V2_SIZE;
TrayBalloonData MakeTrayBalloonData(HWND window, const std::string& title, const std::string& text);

// The record for `window`: id 1, message, icon and tip valid, the mouse-move
// message as callback, "Auto Backup" then a zero byte and spaces to the end.
TrayIconData MakeTrayIconData(HWND window, HICON icon);

// The wide record that changes only the tip: "Auto Backup", and after a
// line break `standing` when it is not empty, cut with "..." to the field.
TrayBalloonData MakeTrayTipData(HWND window, const std::string& standing);

// The wide record of the tip during a run: "Pelvar Backup" and, after a line
// break, `running` ("Backing up: 45 %, about 3 minutes left").
TrayBalloonData MakeTrayRunningTipData(HWND window, const std::string& running);

// True for a mouse move the pointer really made over `window`, which shares
// the tray callback's message: the message's point is where the message says
// the pointer was. The shell's callback comes with the pointer on the tray.
bool IsPointerMove(HWND window, LPARAM lparam);

class TrayIcon {
 public:
  // Results are not looked at: without a tray the program simply has no icon.
  void Add(HWND window, HICON icon);
  void Delete();
  // The message the shell broadcasts when the taskbar is made anew (after
  // the shell restarted); it has forgotten every icon then.
  static UINT TaskbarCreatedMessage();
  // Adds the icon again with the same record, if it was added.
  void AddAgain();
  // The result is not looked at: without a tray there is no balloon either.
  void ShowBalloon(const std::string& title, const std::string& text);
  // The tip says "Auto Backup" and, when not empty, `standing` after it
  // (cut to the tip's field); kept when the icon is added again.
  void SetStanding(const std::string& standing);
  // While a run copies, the tip says "Pelvar Backup" and `running`; empty:
  // the run is over and the tip says again what stands.
  void SetRunning(const std::string& running);
  const TrayIconData& Data() const { return data_; }
  // The tip as last given to the shell (UTF-16, as the shell has it).
  const std::wstring& Tip() const { return tip_; }

 private:
  void ApplyStanding();

  TrayIconData data_{};
  bool added_ = false;
  std::string standing_;
  std::string running_;
  std::wstring tip_;
};

}  // namespace pelvar
