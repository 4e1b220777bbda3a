// The window's part in catching up a missed scheduled run: the resume notice
// reaches the scheduler, the run shows its summary, the record keeps it, and
// the balloon goes to the same tray icon.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/job/time_of_day.h"
#include "platform/win32/utf16_win32.h"
#include "tests/win32/form1_fixture_win32.h"
#include "ui/win32/tray_icon_win32.h"

#include <dbt.h>

namespace pelvar {
namespace {

constexpr const char* kRecord = "C:\\WINDOWS\\Vuvuver Schedule.ini";
constexpr const char* kLog = "C:\\WINDOWS\\Log Vuvuver.txt";

TEST(TrayBalloonDataTest, OnlyTheBalloonOfTheSameIcon) {
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  TrayBalloonData data = MakeTrayBalloonData(window, "Pelvar Backup", "Running the backup missed at 07:30 on 12/14/2026.");
  EXPECT_EQ(data.cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V2_SIZE));
  EXPECT_EQ(data.hWnd, window);
  EXPECT_EQ(data.uID, 1u);
  EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_INFO)) << "the tip and the icon stay as they are";
  EXPECT_EQ(std::wstring(data.szInfoTitle), L"Pelvar Backup");
  EXPECT_EQ(std::wstring(data.szInfo), L"Running the backup missed at 07:30 on 12/14/2026.");
  EXPECT_EQ(data.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));

  // A text longer than the field is cut, never into half a character.
  std::string longText(254, 'x');
  longText += "\xF0\x9F\x98\x80";  // one character, two UTF-16 units, at 254 and 255
  data = MakeTrayBalloonData(window, "t", longText);
  EXPECT_EQ(std::wstring(data.szInfo), std::wstring(254, L'x'));
}

// The tip says what stands after a run that met trouble, cut to its field.
TEST(TrayBalloonDataTest, TheTipSaysWhatStandsCutToItsField) {
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  TrayBalloonData data = MakeTrayTipData(window, "");
  EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_TIP)) << "the icon and a balloon stay as they are";
  EXPECT_EQ(data.uID, 1u);
  EXPECT_EQ(std::wstring(data.szTip), L"Auto Backup");
  data = MakeTrayTipData(window, "The backup of 03:00 did not run.");
  EXPECT_EQ(std::wstring(data.szTip), L"Auto Backup\nThe backup of 03:00 did not run.");
  data = MakeTrayTipData(window, std::string(200, 'x'));
  EXPECT_EQ(std::wstring(data.szTip), L"Auto Backup\n" + std::wstring(124 - 12, L'x') + L"...");
}

struct BalloonSearch {
  std::wstring text;
  bool found = false;
};

BOOL CALLBACK FindBalloon(HWND hwnd, LPARAM lparam) {
  auto* s = reinterpret_cast<BalloonSearch*>(lparam);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (std::wstring(cls) != L"tooltips_class32") return TRUE;
  wchar_t got[512] = {};
  DWORD_PTR n = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(got), SMTO_ABORTIFHUNG, 1000, &n);
  if (s->text == got) s->found = true;
  return !s->found;
}

// Any tooltip window on the desktop (the tray draws balloons as tooltips)
// whose text is `text`.
bool BalloonShows(const std::string& text) {
  BalloonSearch search{Wide(text)};
  EnumWindows(&FindBalloon, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(Form1Test, ResumeNoticeAfterAnOccurrenceRunsItOnceWithABalloon) {
  // Start-up (a first one) has started the record at the fake clock's now.
  ASSERT_EQ(fs_.Content(kRecord), "[Schedule]\r\nOccurrence=2000-01-01 00:00\r\n[Last run]\r\nSummary=\r\n");
  program_->Values().alwaysAtTime = TimeOfDay::Parse("07:30");
  fs_.AddDir("C:\\Backup");
  program_->Values().destinationDir = "C:\\Backup";
  clock_.now.hour = 9;  // asleep from midnight to 09:00
  auto logsWritten = [&] {
    int n = 0;
    for (const std::string& call : fs_.calls) n += call == std::string("CreateText ") + kLog;
    return n;
  };

  EXPECT_EQ(SendMessageW(form_->Handle(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), TRUE);
  Pump();
  EXPECT_EQ(logsWritten(), 1);
  const std::string summary = "Copied 0 files, 0.00 Mb, from 09:00 to 09:00 of 01/01/2000.";
  HWND label14 = GetDlgItem(form_->Handle(), ids::Label(14));
  ASSERT_NE(label14, nullptr);
  wchar_t text[256] = {};
  GetWindowTextW(label14, text, 256);
  EXPECT_EQ(Utf8(text), summary);
  wchar_t caption[64] = {};
  GetWindowTextW(form_->Handle(), caption, 64);
  EXPECT_EQ(std::wstring(caption), L"Auto Backup");
  EXPECT_EQ(fs_.Content(kRecord),
            "[Schedule]\r\nOccurrence=2000-01-01 07:30\r\n[Last run]\r\nSummary=" + summary + "\r\n");
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{});
  const std::string balloon = "Running the backup missed at 07:30 on 01/01/2000.";
  bool shown = false;
  for (int i = 0; i < 40 && !(shown = BalloonShows(balloon)); ++i) {
    Sleep(50);
    Pump();
  }
  EXPECT_TRUE(shown) << "no balloon \"" << balloon << "\"";

  // The second notice of the same wake-up finds no gap.
  SendMessageW(form_->Handle(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  Pump();
  EXPECT_EQ(logsWritten(), 1);
}

// A caught-up run whose destination is not there ends by itself and says
// so on the Progress tab; a drive's arrival tries it again, and once it has
// copied everything nothing stands any more.
TEST_F(Form1Test, ADriveArrivalRunsTheRunStillDue) {
  program_->Values().alwaysAtTime = TimeOfDay::Parse("07:30");
  program_->Values().destinationDir = "C:\\Backup";
  fs_.AddFile("C:\\Docs\\a.txt", "a");
  form_->Views().selection.AddEntry("C:\\Docs\\a.txt");
  clock_.now.hour = 9;
  auto label17 = [&] {
    wchar_t text[512] = {};
    GetWindowTextW(Control(ids::kLabel17), text, 512);
    return Utf8(text);
  };
  SendMessageW(form_->Handle(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  Pump();
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{});
  EXPECT_EQ(label17(), "The backup of 07:30 did not run: the destination C:\\Backup\\ is not available. It will "
                       "run as soon as it is back.");
  EXPECT_EQ(fs_.Content(kRecord).find("Occurrence=2000-01-01 07:30"), std::string::npos) << "still due";
  EXPECT_FALSE(fs_.Exists("C:\\Backup\\a.txt"));

  // Any other device changes nothing; a volume's arrival tries again.
  SendMessageW(form_->Handle(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
  Pump();
  EXPECT_FALSE(fs_.Exists("C:\\Backup\\a.txt"));
  fs_.AddDir("C:\\Backup");
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << ('E' - 'A');
  EXPECT_EQ(SendMessageW(form_->Handle(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume)),
            TRUE);
  Pump();
  EXPECT_EQ(fs_.Content("C:\\Backup\\a.txt"), "a");
  EXPECT_EQ(label17(), "");
  EXPECT_NE(fs_.Content(kRecord).find("Occurrence=2000-01-01 07:30"), std::string::npos) << fs_.Content(kRecord);
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pelvar
