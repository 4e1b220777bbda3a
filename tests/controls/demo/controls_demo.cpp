// Shows the controls laid out like the window's When and What tabs, to look at
// them. Optional argument: the tab to show (0..4).
#include "platform/win32/win32.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "ui/win32/controls/check_box_win32.h"
#include "ui/win32/controls/control_host.h"
#include "ui/win32/controls/dir_list_win32.h"
#include "ui/win32/controls/drive_list_win32.h"
#include "ui/win32/controls/file_list_win32.h"
#include "ui/win32/controls/label_win32.h"
#include "ui/win32/controls/masked_edit_win32.h"
#include "ui/win32/controls/option_button_win32.h"
#include "ui/win32/controls/power_button_win32.h"
#include "ui/win32/controls/selection_list_win32.h"
#include "ui/win32/controls/tab_control_win32.h"
#include "ui/win32/controls/text_box_win32.h"

using namespace pelvar::win32;

namespace {

// Twips to pixels at 96 dpi: 1440 twips to the inch make 15 to the pixel, so T(240) is 16. The
// division drops any remainder.
int T(int twips) { return twips / 15; }

// Lives on WinMain's stack for the whole run. Members are destroyed in reverse order, so the host,
// declared first, outlasts the controls.
struct Demo {
  ControlHost host;
  TabControl tabs;
  Label labels[10];
  OptionButton always, each, daily;
  OptionGroup mode;
  MaskedEdit start, interval;
  CheckBox days[7];
  CheckBox save_log;
  PowerButton backup, save, quit, add_dir;
  SelectionList list;
  DriveList drive;
  DirList dir;
  FileList files;
  TextBox destination;
  Label about;
};

// Null while CreateWindowExA already sends messages to Proc, and again once the message loop has
// ended; Proc must test it before use.
Demo* demo = nullptr;

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (demo != nullptr) {
    LRESULT result = 0;
    if (demo->host.Route(message, wparam, lparam, result)) return result;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// Registers by window handle, so the control must have been created before this call.
void Page(Demo& d, int tab, Control& control) { d.tabs.AddPageControl(tab, control.Handle()); }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  INITCOMMONCONTROLSEX init = {sizeof init, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&init);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = "PelvarControlsDemo";
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClassA(&wc);
  RECT frame = {0, 0, T(6135), T(5400)};
  // The rectangle starts as the wanted client area, 409 by 360 pixels. Adding the frame makes left
  // and top negative, so the window size below is taken as differences, not as right and bottom.
  AdjustWindowRect(&frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE);
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "Pelvar Backup", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              20, 20, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                              nullptr, instance, nullptr);
  Demo d;
  demo = &d;
  d.host.Attach(hwnd);
  // Origin of the tab control in the window, 16 and 8 pixels. The page controls are children of
  // the window and not of the tab control, so their positions have this added by hand.
  const int tx = T(240), ty = T(120);
  d.tabs.Create(hwnd, 1000, tx, ty, T(5700), T(4575));
  // The order fixes the page numbers used with Page below: When is 0, What 1, Where 2, About 4.
  for (const char* caption : {"When", "What", "Where", "Progress", "About"}) d.tabs.AddTab(caption);
  d.tabs.SetCurrentTab(0);

  LabelStyle auto_size;
  auto_size.auto_size = true;
  struct L {
    int x, y;
    const char* text;
  };
  const L when_labels[] = {{240, 480, "Backup when..."}, {720, 975, "Always at:"}, {2640, 975, "hours:minutes"},
                           {825, 1335, "Or each:"},      {2640, 1335, "hours:minutes"}, {960, 2175, "When:"}};
  int n = 0;
  for (const L& l : when_labels) {
    // The size of 10 by 10 is a mere start, since auto_size fits the label to its text. The ids
    // run with n, from 1201 to 1206, and n moves on in the Page call, after its last use here.
    d.labels[n].Create(hwnd, 1201 + n, tx + T(l.x), ty + T(l.y), 10, 10, l.text, auto_size);
    Page(d, 0, d.labels[n++]);
  }
  LabelStyle note;
  note.centred = true;
  note.word_wrap = true;
  d.labels[n].Create(hwnd, 1201 + n, tx + T(1560), ty + T(1620), T(2580), T(390),
                     "(interval initiated from now, or when the application starts)", note);
  Page(d, 0, d.labels[n++]);

  d.always.Create(hwnd, 1401, tx + T(1560), ty + T(900), T(405), T(345));
  d.each.Create(hwnd, 1402, tx + T(1560), ty + T(1260), T(405), T(345));
  d.daily.Create(hwnd, 1403, tx + T(1560), ty + T(2100), T(750), T(345), "Daily");
  // Daily stays out of the group, so it can be chosen beside Always or Each; its own handlers tie
  // it to the day boxes.
  d.mode.Add(d.always);
  d.mode.Add(d.each);
  d.start.Create(hwnd, 1501, tx + T(1845), ty + T(930), T(615), T(285));
  d.interval.Create(hwnd, 1502, tx + T(1845), ty + T(1290), T(615), T(285));
  d.start.SetText("07:30");
  // Button and edit drive each other: selecting a button focuses its edit, and focusing an edit
  // selects its button, so the two agree whichever the user touches first.
  d.always.onSelected = [&] { d.start.Focus(); };
  d.each.onSelected = [&] { d.interval.Focus(); };
  d.start.onFocus = [&](HWND) { d.start.SelectAll(); d.always.SetSelected(true); };
  d.interval.onFocus = [&](HWND) { d.each.SetSelected(true); d.interval.SelectAll(); };
  const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // Left, top and width in twips from the tab control's origin, in the order of `names`. Tuesday,
  // {2880, 2460, 1020}, lands at x 16 + 192 = 208 and y 8 + 164 = 172, 68 pixels wide.
  const int places[][3] = {{1560, 3180, 945}, {1560, 2460, 975}, {2880, 2460, 1020}, {4080, 2460, 1260},
                           {1560, 2820, 1065}, {2880, 2820, 825}, {4080, 2820, 1035}};
  for (int i = 0; i < 7; ++i) {
    d.days[i].Create(hwnd, 1311 + i, tx + T(places[i][0]), ty + T(places[i][1]), T(places[i][2]), T(345),
                     names[i]);
    d.days[i].onChange = [&] { d.daily.SetSelected(false); };
    Page(d, 0, d.days[i]);
  }
  d.daily.onSelected = [&] {
    for (CheckBox& day : d.days) day.SetChecked(false);
    // Clearing a day box can run its onChange, which deselects Daily, so Daily is selected again
    // last.
    d.daily.SetSelected(true);
  };
  d.save_log.Create(hwnd, 1301, tx + T(360), ty + T(3540), T(1275), T(345), "Save log file");
  d.save_log.SetChecked(true);
  d.backup.Create(hwnd, 1106, tx + T(3600), ty + T(3720), T(1455), T(615), "&Backup Now");
  for (Control* c : std::initializer_list<Control*>{&d.always, &d.each, &d.daily, &d.start, &d.interval,
                                                     &d.save_log, &d.backup}) {
    Page(d, 0, *c);
  }
  // Daily comes before Tuesday's tick, because its handler clears the day boxes and could take
  // away a tick made earlier.
  d.daily.SetSelected(true);
  d.days[2].SetChecked(true);

  d.list.Create(hwnd, 1901, tx + T(120), ty + T(720), T(5415), T(1230));
  d.list.Add("C:\\windows\\*.*");
  d.list.Add("C:\\users\\letter.doc");
  d.drive.Create(hwnd, 1601, tx + T(120), ty + T(2040), T(2775), T(315));
  d.dir.Create(hwnd, 1701, tx + T(120), ty + T(2460), T(2775), T(1215));
  d.files.Create(hwnd, 1801, tx + T(3000), ty + T(2040), T(2535), T(1650));
  d.add_dir.Create(hwnd, 1104, tx + T(1320), ty + T(3840), T(1215), T(495), "+Directory");
  // SetPath throws for a directory that cannot be opened; the demo then starts with the lists as
  // they are. The file list is filled by hand here because dir.onChange is not set yet.
  try {
    d.dir.SetPath("C:\\windows");
    d.files.SetPath(d.dir.Path());
  } catch (...) {
  }
  d.dir.onChange = [&] {
    try {
      d.files.SetPath(d.dir.Path());
    } catch (...) {
    }
  };
  // A drive pick travels down the chain: the drive sets the directory, whose onChange sets the
  // files. If the drive cannot be opened, the choice goes back to c:, and SetDrive reports that
  // change in turn.
  d.drive.onChange = [&] {
    try {
      d.dir.SetPath(d.drive.Drive());
    } catch (...) {
      d.drive.SetDrive("c:");
    }
  };
  for (Control* c : std::initializer_list<Control*>{&d.list, &d.drive, &d.dir, &d.files, &d.add_dir}) {
    Page(d, 1, *c);
  }
  d.destination.Create(hwnd, 2001, tx + T(360), ty + T(720), T(4935), T(285));
  d.destination.SetText("C:\\Backup");
  Page(d, 2, d.destination);
  LabelStyle big;
  big.font.points = 24;
  big.font.bold = true;
  big.colour = RGB(255, 255, 0);
  big.centred = true;
  big.transparent = true;
  d.about.Create(hwnd, 1215, tx, ty + T(1080), T(5460), T(555), "Pelvar 2026", big);
  Page(d, 4, d.about);

  // Save and Quit are placed from the window's own corner and belong to no page, so they stay
  // visible on whichever tab is shown. Their top, 320, lies below the tab control's bottom edge at
  // 8 + 305 = 313.
  d.save.Create(hwnd, 1103, T(480), T(4800), T(2175), T(495), "&Save and minimize");
  d.quit.Create(hwnd, 1102, T(4920), T(4800), T(735), T(495), "&Quit");
  d.quit.onClick = [&] { DestroyWindow(hwnd); };

  // atoi reads leading digits and gives 0 without them, so "1 hot" opens tab 1 and "hot" alone
  // opens tab 0.
  int tab = command_line != nullptr && *command_line ? std::atoi(command_line) : 0;
  d.tabs.SetCurrentTab(tab);
  ShowWindow(hwnd, SW_SHOW);
  // The focus handler set above also selects Always and the text of the edit.
  if (tab == 0) d.start.Focus();
  if (command_line != nullptr && std::strstr(command_line, "hot") != nullptr) {
    // As if the mouse were over the button, which has the focus.
    d.backup.Focus();
    SendMessageA(d.backup.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
  }
  if (tab == 1) d.files.SetSelected(0, true);
  MSG msg;
  // Zero means WM_QUIT, posted by Proc on WM_DESTROY, and -1 an error; both end the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Handles Tab, the arrow keys and mnemonics such as Alt+B. A message it has used must not be
    // dispatched a second time.
    if (IsDialogMessageA(hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  demo = nullptr;
  return 0;
}
