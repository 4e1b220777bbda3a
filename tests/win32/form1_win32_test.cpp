// Form1 in this process, over fakes: the tray record and tray events, the keys
// the window takes before its controls (Tab order, Enter as Tab, Delete in
// List1), the focus path, the busy pointer and the session-end question.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/job/time_of_day.h"
#include "tests/win32/form1_fixture_win32.h"
#include "ui/control_names.h"

#include <commctrl.h>
#include "ui/win32/tray_icon_win32.h"
#include "ui/win32/versions_window_win32.h"

namespace pelvar {
namespace {

TEST(TrayIconDataTest, FirstVersionRecordWithPaddedTip) {
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  HICON icon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x5678));
  TrayIconData data = MakeTrayIconData(window, icon);
  EXPECT_EQ(data.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE));
  EXPECT_EQ(data.hWnd, window);
  EXPECT_EQ(data.uID, 1u);
  EXPECT_EQ(data.uFlags, 7u);
  EXPECT_EQ(data.uCallbackMessage, 512u);
  EXPECT_EQ(data.hIcon, icon);
  std::string tip(data.szTip, 64);
  std::string want = std::string("Auto Backup") + '\0' + std::string(52, ' ');
  EXPECT_EQ(tip, want);
}

TEST_F(Form1Test, FirstStartFocusesTheStartTimeBoxOnTheWhenTab) {
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
  EXPECT_EQ(FocusedId(), ids::kMaskEdBox1);
  EXPECT_EQ(SendMessageA(Control(ids::kOptionButton1), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(prompter_.shown.empty());
}

// The designed order, with the controls of the tabs not shown skipped.
TEST_F(Form1Test, TabVisitsTheShownTabsControlsInTheDesignedOrder) {
  form_->Views().schedule.SetTimeBoxText(TimeBox::kInterval, "01:00");  // leaving an empty interval box sends the focus back
  using namespace ids;
  const std::vector<int> when = {kMaskEdBox1,   kMaskEdBox2,   kCheckBox4,    kCheckBox1,
                                 kOptionButton2, CheckBox2(1),  CheckBox2(7),  CheckBox2(6),
                                 CheckBox2(5),  CheckBox2(4),  CheckBox2(3),  CheckBox2(2),
                                 kOptionButton3, kOptionButton1, kCommand2,    kCommand3,
                                 kCommand6};
  EXPECT_EQ(TabWalk(), when);

  form_->ShowTab(1);
  const std::vector<int> what = {kDrive1, kDir1,     kList1,    kFile1,    kCheckBox3,
                                 kCommand2, kCommand3, kCommand1, kCommand5, kCommand4};
  EXPECT_EQ(TabWalk(), what);

  form_->ShowTab(2);
  const std::vector<int> where = {kText1, kDir2, kDrive2, kCommand2, kCommand3, kKeepDaysBox, kRestoreFiles};
  EXPECT_EQ(TabWalk(), where);
  EXPECT_TRUE(prompter_.shown.empty());
}

TEST_F(Form1Test, EnterInTheStartTimeBoxMovesOnLikeTabAndSelectsOrEach) {
  form_->Views().schedule.SetTimeBoxText(TimeBox::kStartTime, "07:30");
  ASSERT_EQ(FocusedId(), ids::kMaskEdBox1);
  Key(VK_RETURN);
  EXPECT_EQ(FocusedId(), ids::kMaskEdBox2);
  EXPECT_EQ(SendMessageA(Control(ids::kOptionButton2), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(Control(ids::kOptionButton1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(form_->Views().schedule.TimeBoxText(TimeBox::kStartTime), "07:30");
  EXPECT_TRUE(prompter_.shown.empty());
}

TEST_F(Form1Test, DeleteExcludesOnlyWhileTheSelectionListHasTheFocus) {
  form_->Views().selection.AddEntry("C:\\a.txt");
  form_->Views().selection.AddEntry("C:\\b.txt");
  form_->ShowTab(1);
  HWND list = Control(ids::kList1);
  SendMessageA(list, LB_SETSEL, TRUE, 0);

  SetFocus(Control(ids::kDir1));
  Pump();
  Key(VK_DELETE);
  EXPECT_EQ(EntryTexts(form_->Views().selection).size(), 2u) << "Delete outside List1 excludes nothing";

  SetFocus(list);
  Pump();
  Key(VK_DELETE);
  EXPECT_EQ(EntryTexts(form_->Views().selection), std::vector<std::string>{"C:\\b.txt"});
}

// The hourglass holds over every control while an operation runs, the
// buttons' own pointer included, and each control's pointer comes back after.
TEST_F(Form1Test, BusyPointerHoldsOverTheControlsUntilRestored) {
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  auto pointerOver = [&](int id) {
    HWND control = Control(id);
    SetCursor(nullptr);
    SendMessageA(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  form_->SetBusyPointer(true);
  EXPECT_EQ(pointerOver(ids::kCommand3), wait);
  EXPECT_EQ(pointerOver(ids::kMaskEdBox1), wait);
  form_->SetBusyPointer(false);
  EXPECT_NE(pointerOver(ids::kCommand3), wait);
  EXPECT_EQ(pointerOver(ids::kMaskEdBox1), LoadCursor(nullptr, IDC_IBEAM));
}

// The shell forgets every icon when it restarts and then broadcasts
// "TaskbarCreated": the icon is added again, or a hidden program could not
// be reached.
TEST_F(Form1Test, TrayIconComesBackWhenTheTaskbarIsMadeAnew) {
  // Changes nothing; succeeds only while the icon is there.
  TrayIconData probe = MakeTrayIconData(form_->Handle(), nullptr);
  probe.uFlags = 0;
  auto iconThere = [&] { return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE; };
  ASSERT_TRUE(iconThere());
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &probe));  // as a restarting shell loses it
  ASSERT_FALSE(iconThere());

  ASSERT_TRUE(PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0));
  Pump();
  EXPECT_TRUE(iconThere());
  EXPECT_TRUE(prompter_.shown.empty());
}

std::string TextOf(HWND control) {
  char text[512] = "";
  GetWindowTextA(control, text, sizeof text);
  return text;
}

// During a run the tip says how far it is; after it, what stood before.
TEST_F(Form1Test, TheTrayTipAndTheBarFollowARunAndGiveBackTheStandingNotice) {
  const std::string trouble = "The backup of 03:00 did not copy 1 file (C:\\a.txt, in use by another program). The log lists it.";
  form_->ShowStandingTrouble(trouble);
  RunProgressShown shown{4500, "1,234 of 40,000 files, 512.3 of 2,048.0 Mb", "About 3 minutes left",
                         "Backing up: 45 %, about 3 minutes left"};
  form_->ShowRunProgress(shown);
  EXPECT_EQ(form_->Tray().Tip(), L"Pelvar Backup\nBacking up: 45 %, about 3 minutes left");
  EXPECT_EQ(SendMessageA(Control(ids::kRunProgressBar), PBM_GETPOS, 0, 0), 4500);
  EXPECT_EQ(TextOf(Control(ids::kRunProgressLine)), shown.line);
  EXPECT_EQ(TextOf(Control(ids::kRunTimeLeft)), "About 3 minutes left");
  EXPECT_EQ(TextOf(Control(ids::kLabel17)), trouble) << "the notice stays on the tab during the run";

  shown.bar = RunProgressShown::kProgressScale;
  shown.tipLine = "Backing up: 100 %, less than a minute left";
  form_->ShowRunProgress(shown);
  form_->EndRunProgress();
  EXPECT_EQ(form_->Tray().Tip(), L"Auto Backup\n" + std::wstring(trouble.begin(), trouble.end()));
  EXPECT_EQ(SendMessageA(Control(ids::kRunProgressBar), PBM_GETPOS, 0, 0), RunProgressShown::kProgressScale)
      << "the bar keeps the run's end";
  EXPECT_EQ(TextOf(Control(ids::kRunTimeLeft)), "");

  // Without a notice the tip is the program's own again.
  form_->ShowStandingTrouble("");
  form_->ShowRunProgress(shown);
  form_->EndRunProgress();
  EXPECT_EQ(form_->Tray().Tip(), L"Auto Backup");
}

constexpr const char* kInvalidTime = "Invalid time.";
constexpr const char* kConfirmRun = "This will effectuate the backup now!\n\nConfirm?";
constexpr const char* kNoSelection = "You must specify at least one file or directory for the backup!";

// Leaving the start-time box for another tab: the check reports on the When
// tab and gives the focus back to the box there, where the user can mend it.
TEST_F(Form1Test, InvalidTimeLeftForAnotherTabIsReportedWithItsTabShown) {
  ASSERT_EQ(FocusedId(), ids::kMaskEdBox1);
  form_->Views().schedule.SetTimeBoxText(TimeBox::kStartTime, "25:00");
  HWND tabs = Control(ids::kSSTab1);
  RECT what{};
  SendMessageA(tabs, TCM_GETITEMRECT, kTabWhat, reinterpret_cast<LPARAM>(&what));
  const LPARAM at = MAKELPARAM((what.left + what.right) / 2, (what.top + what.bottom) / 2);
  SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(tabs, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{kInvalidTime});
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), kTabWhen);
  EXPECT_EQ(FocusedId(), ids::kMaskEdBox1);
  EXPECT_TRUE(IsWindowVisible(Control(ids::kMaskEdBox1)));
  EXPECT_FALSE(program_->Values().alwaysAtTime.IsSet());
}

// A mnemonic moves the focus to its button and clicks it at once; the box's
// check runs before the button's reaction, which sees its outcome.
TEST_F(Form1Test, BoxLeftByAMnemonicIsCheckedBeforeTheButtonActs) {
  struct Case {
    char mnemonic;
    const char* typed;
    std::vector<std::string> messages;
    bool timeSet;
  };
  const Case cases[] = {
      {'b', "07:45", {kConfirmRun}, true},
      {'b', "25:00", {kInvalidTime, kConfirmRun}, false},
      {'s', "07:45", {kNoSelection}, true},
      {'s', "25:00", {kInvalidTime, kNoSelection}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Alt+") + c.mnemonic + " after " + c.typed);
    form_->ShowTab(kTabWhen);
    SetFocus(Control(ids::kMaskEdBox1));
    Pump();
    form_->Views().schedule.SetTimeBoxText(TimeBox::kStartTime, c.typed);
    prompter_.shown.clear();
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_SYSCHAR;
    msg.wParam = static_cast<WPARAM>(c.mnemonic);
    msg.lParam = 1 << 29;  // Alt held
    if (!form_->PreviewMessage(msg)) form_->Deliver(msg);
    Pump();
    EXPECT_EQ(prompter_.Texts(), c.messages);
    EXPECT_EQ(program_->Values().alwaysAtTime.IsSet(), c.timeSet);
    if (c.timeSet) {
      EXPECT_EQ(program_->Values().alwaysAtTime, TimeOfDay::Parse(c.typed));
    }
  }
}

// Windows' own radio button reports a click when it gets the focus, unless it
// was told not to (BM_SETDONTCLICK); Wine's does not, so these tests give the
// window's option buttons, below the window's own handling, that behaviour.
WNDPROC g_buttonProc = nullptr;
HHOOK g_createHook = nullptr;
constexpr const char* kDontClick = "PelvarTestDontClick";

LRESULT CALLBACK WindowsRadioButton(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == BM_SETDONTCLICK) SetPropA(hwnd, kDontClick, reinterpret_cast<HANDLE>(wparam ? 1 : 0));
  LRESULT result = CallWindowProcW(g_buttonProc, hwnd, message, wparam, lparam);
  if (message == WM_SETFOCUS && !GetPropA(hwnd, kDontClick) &&
      SendMessageA(hwnd, BM_GETCHECK, 0, 0) != BST_CHECKED) {
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
  }
  return result;
}

LRESULT CALLBACK GiveRadioButtonsWindowsBehaviour(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    HWND hwnd = reinterpret_cast<HWND>(wparam);
    const auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lparam);
    char cls[16] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "Button") == 0 && (create->lpcs->style & BS_TYPEMASK) == BS_RADIOBUTTON) {
      g_buttonProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowsRadioButton)));
    }
  }
  return CallNextHookEx(g_createHook, code, wparam, lparam);
}

class WindowsButtonsTest : public Form1Test {
 protected:
  void BeforeCreate() override {
    g_createHook = SetWindowsHookExA(WH_CBT, &GiveRadioButtonsWindowsBehaviour, nullptr,
                                     GetCurrentThreadId());
  }
  void TearDown() override {
    Form1Test::TearDown();
    UnhookWindowsHookEx(g_createHook);
  }
};

// Keyboard focus arriving on an option does not select it: tabbing past
// Daily leaves the ticked weekdays as they are.
TEST_F(WindowsButtonsTest, TabbingPastDailyKeepsTheWeekdays) {
  form_->Views().schedule.SetTimeBoxText(TimeBox::kInterval, "01:00");
  SendMessageA(Control(ids::CheckBox2(2)), BM_CLICK, 0, 0);
  ASSERT_TRUE(form_->Views().schedule.IsWeekdayTicked(2));
  ASSERT_FALSE(form_->Views().schedule.IsOptionSelected(ScheduleOption::kDaily));
  SetFocus(Control(ids::CheckBox2(2)));
  Pump();
  Key(VK_TAB);
  EXPECT_EQ(FocusedId(), ids::kOptionButton3);
  EXPECT_TRUE(form_->Views().schedule.IsWeekdayTicked(2));
  EXPECT_FALSE(form_->Views().schedule.IsOptionSelected(ScheduleOption::kDaily));
  // Shift+Tab back through Or each does not select it either.
  SetFocus(Control(ids::kCheckBox1));
  Pump();
  Key(VK_TAB);
  EXPECT_EQ(FocusedId(), ids::kOptionButton2);
  EXPECT_TRUE(form_->Views().schedule.IsOptionSelected(ScheduleOption::kAlwaysAt));
  EXPECT_TRUE(prompter_.shown.empty());
}

// A line's versions over the restore window (the window's peer): Tab and
// Shift+Tab go round its controls, Escape closes it.
TEST_F(Form1Test, TabAndShiftTabMoveThroughTheVersionsWindow) {
  HWND peer = CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"peer", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(peer, nullptr);
  form_->SetPeerWindow(peer);
  VersionsWindow versions(GetModuleHandleW(nullptr));
  versions.Open(peer, 96, "C:\\a\\notes.txt", {"as it was until 2026-12-15 14.05, 12 bytes", "current copy, 20 bytes"});
  const HWND window = versions.Handle();
  ASSERT_NE(window, nullptr);
  Pump();
  auto focused = [&] { return GetDlgCtrlID(GetFocus()); };
  ASSERT_EQ(focused(), ids::kVersionsList);
  std::vector<int> forward;
  for (int i = 0; i < 3; ++i) {
    Key(VK_TAB);
    forward.push_back(focused());
  }
  EXPECT_EQ(forward, (std::vector<int>{ids::kVersionsRestore, ids::kVersionsClose, ids::kVersionsList}));
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  std::vector<int> back;
  for (int i = 0; i < 3; ++i) {
    Key(VK_TAB);
    back.push_back(focused());
  }
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(back, (std::vector<int>{ids::kVersionsClose, ids::kVersionsRestore, ids::kVersionsList}));
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(window)) << "Escape closes it";
  EXPECT_TRUE(IsWindowEnabled(peer)) << "and gives the restore window back";
  form_->SetPeerWindow(nullptr);
  DestroyWindow(peer);
}

// An add or a save during a run ends first; the hourglass stays for the run.
TEST_F(Form1Test, BusyPointerNests) {
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  auto pointer = [&] {
    HWND box = Control(ids::kMaskEdBox1);
    SetCursor(nullptr);
    SendMessageA(box, WM_SETCURSOR, reinterpret_cast<WPARAM>(box), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  form_->SetBusyPointer(true);   // the run
  form_->SetBusyPointer(true);   // a save during it
  form_->SetBusyPointer(false);  // the save ends
  EXPECT_EQ(pointer(), wait);
  form_->SetBusyPointer(false);  // the run ends
  EXPECT_NE(pointer(), wait);
  form_->SetBusyPointer(false);  // one end too many changes nothing
  form_->SetBusyPointer(true);
  EXPECT_EQ(pointer(), wait);
  form_->SetBusyPointer(false);
}

// Windows ending the session asks first; No refuses it and the program goes on.
TEST_F(Form1Test, SessionEndAnsweredNoIsRefused) {
  prompter_.answers.push_back(Answer::kNo);
  EXPECT_EQ(SendMessageA(form_->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_EQ(prompter_.Texts(),
            std::vector<std::string>{"This will end the application.\n\nAre you sure?"});
  EXPECT_TRUE(IsWindow(form_->Handle()));
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
}

HWND g_menuSeen = nullptr;
void CALLBACK CloseTrayMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_menuSeen = FindWindowA("#32768", nullptr);
  EndMenu();
}

// The tray's events arrive as mouse moves with the code in lParam: 514 and
// 515 restore the hidden window, 517 pops up the menu; an ordinary mouse
// move over the window does neither.
TEST_F(Form1Test, TrayEventsRestoreOrPopUpTheMenu) {
  HWND window = form_->Handle();
  auto hide = [&] {
    form_->Minimize();
    Pump();
    ASSERT_FALSE(IsWindowVisible(window));
  };
  for (int code : {514, 515}) {
    SCOPED_TRACE(code);
    hide();
    SendMessageA(window, WM_MOUSEMOVE, 0, code);
    Pump();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
  }

  hide();
  SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(100, 50));
  Pump();
  EXPECT_FALSE(IsWindowVisible(window)) << "a mouse move restores nothing";

  g_menuSeen = nullptr;
  SetTimer(nullptr, 0, 300, &CloseTrayMenu);
  SendMessageA(window, WM_MOUSEMOVE, 0, 517);  // returns when the menu closes
  Pump();
  EXPECT_NE(g_menuSeen, nullptr) << "517 pops up the tray menu";
  EXPECT_FALSE(IsWindowVisible(window)) << "the menu alone restores nothing";
  EXPECT_TRUE(prompter_.shown.empty());
}

// Closes the tray menu whenever one is open, and notes that one was.
bool g_menuOpened = false;
void CALLBACK CloseAnyTrayMenu(HWND, UINT, UINT_PTR, DWORD) {
  HWND menu = FindWindowA("#32768", nullptr);
  if (menu && IsWindowVisible(menu)) {
    g_menuOpened = true;
    EndMenu();
  }
}

// At 200 % the window is 818 pixels wide: the pointer really at x 517 over
// it opens no tray menu; the tray's own 517 (the pointer elsewhere) does.
TEST_F(Form1Test, ARealPointerMoveOverAWideWindowIsNoTrayEvent) {
  HWND window = form_->Handle();
  form_->ApplyDpi(192, nullptr);
  Pump();
  RECT client;
  GetClientRect(window, &client);
  ASSERT_GT(client.right, 517);

  POINT over{517, 0};
  ClientToScreen(window, &over);
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &CloseAnyTrayMenu);
  for (bool pointerThere : {true, false}) {
    SCOPED_TRACE(pointerThere ? "pointer over the window" : "pointer elsewhere");
    SetCursorPos(pointerThere ? over.x : over.x - 200, pointerThere ? over.y : over.y + 300);
    Pump();
    g_menuOpened = false;
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(517, 0));
    const DWORD end = GetTickCount() + 800;
    while (GetTickCount() < end) {
      Pump();
      Sleep(20);
    }
    EXPECT_EQ(g_menuOpened, !pointerThere);
  }
  KillTimer(nullptr, timer);
}

// The tray shows the program icon's small image.
TEST_F(Form1Test, TrayRecordCarriesTheSmallIcon) {
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(form_->Tray().Data().hIcon, &info));
  BITMAP bitmap{};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(bitmap.bmWidth, 16);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
}

}  // namespace
}  // namespace pelvar
