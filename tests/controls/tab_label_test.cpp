/*
 * Checks page switching on the tab control, the colours and sizing of labels, and the read-only
 * text box. Several checks send messages to the parent window, which the fixture's host routes to
 * the control concerned, so the routing is tested along with the controls. Visibility, brushes and
 * device context settings are read back from Windows instead of from the objects.
 */
#include "platform/win32/win32.h"

#include <commctrl.h>

#include "tests/controls/control_fixture.h"
#include "ui/win32/controls/label_win32.h"
#include "ui/win32/controls/tab_control_win32.h"
#include "ui/win32/controls/text_box_win32.h"

namespace pelvar::win32::testing {

namespace {

using TabTest = ControlTest;

TEST_F(TabTest, SwitchingTabsShowsOnlyThatPage) {
  TabControl tabs;
  ASSERT_TRUE(tabs.Create(parent_, 1000, 10, 10, 380, 300));
  for (const char* caption : {"When", "What", "Where", "Progress", "About"}) tabs.AddTab(caption);
  tabs.SetCurrentTab(0);
  Label when, what, where;
  ASSERT_TRUE(when.Create(parent_, 1001, 30, 60, 100, 20, "when"));
  ASSERT_TRUE(what.Create(parent_, 1002, 30, 60, 100, 20, "what"));
  ASSERT_TRUE(where.Create(parent_, 1003, 30, 60, 100, 20, "where"));
  // Page 0 is already current, so adding a control to another page has to hide it at once; no tab
  // switch comes before the two checks below.
  tabs.AddPageControl(0, when.Handle());
  tabs.AddPageControl(1, what.Handle());
  tabs.AddPageControl(2, where.Handle());
  EXPECT_TRUE(IsWindowVisible(when.Handle()));
  EXPECT_FALSE(IsWindowVisible(what.Handle()));

  int changes = 0;
  tabs.onChange = [&] { ++changes; };
  tabs.SetCurrentTab(2);
  EXPECT_EQ(tabs.CurrentTab(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(IsWindowVisible(when.Handle()));
  EXPECT_TRUE(IsWindowVisible(where.Handle()));

  // From outside.
  SendMessageA(tabs.Handle(), TCM_SETCURSEL, 1, 0);
  EXPECT_EQ(SendMessageA(tabs.Handle(), TCM_GETCURSEL, 0, 0), 1);
  // A plain tab control sends no TCN_SELCHANGE for TCM_SETCURSEL, so this report must come from
  // the control's own handling of the message.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(IsWindowVisible(what.Handle()));
  EXPECT_FALSE(IsWindowVisible(where.Handle()));

  // A click on a tab: the control notifies the parent, which routes it back.
  RECT rect = {};
  SendMessageA(tabs.Handle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
  // The middle of the first tab. The item rectangle and the mouse messages both use the tab
  // control's client coordinates, so nothing needs converting.
  LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  SendMessageA(tabs.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageA(tabs.Handle(), WM_LBUTTONUP, 0, point);
  EXPECT_EQ(tabs.CurrentTab(), 0);
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(IsWindowVisible(when.Handle()));
  EXPECT_FALSE(IsWindowVisible(what.Handle()));

  // All five in one row.
  RECT last = {};
  SendMessageA(tabs.Handle(), TCM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&last));
  // The same top edge means the same row, and the last tab must end within the control's width of
  // 380.
  EXPECT_EQ(last.top, rect.top);
  EXPECT_LE(last.right, 380);
}

TEST_F(TabTest, LabelColoursAndTransparency) {
  LabelStyle style;
  style.font.points = 13.5;
  style.font.italic = true;
  style.colour = RGB(255, 0, 0);
  style.centred = true;
  style.transparent = true;
  Label label;
  ASSERT_TRUE(label.Create(parent_, 1101, 10, 10, 200, 40, "red", style));
  Label plain;
  ASSERT_TRUE(plain.Create(parent_, 1102, 10, 60, 200, 20, "plain"));
  EXPECT_EQ(GetWindowLongA(label.Handle(), GWL_STYLE) & SS_TYPEMASK, SS_CENTER);

  // A memory context stands for the one used in painting: the reply sets its colours and mode,
  // which can be read back without drawing anything.
  HDC dc = CreateCompatibleDC(nullptr);
  // Routed by the host.
  LRESULT red = SendMessageA(parent_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(label.Handle()));
  // A transparent label shows the brush of the window behind it.
  EXPECT_EQ(reinterpret_cast<HBRUSH>(red), GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // The same context is used again on purpose of comparison: it still holds red text and
  // transparent mode from the first label, so the plain one must set both itself to pass.
  LRESULT routed = SendMessageA(parent_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                reinterpret_cast<LPARAM>(plain.Handle()));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(routed), GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  DeleteDC(dc);

  label.SetText("changed");
  EXPECT_EQ(TextOf(label.Handle()), "changed");

  LabelStyle sized;
  sized.auto_size = true;
  Label fitted;
  // Created at 5 by 5, so passing the limits below shows that it grew. They are loose because the
  // text size depends on the font.
  ASSERT_TRUE(fitted.Create(parent_, 1103, 10, 90, 5, 5, "hours:minutes", sized));
  RECT rect;
  GetClientRect(fitted.Handle(), &rect);
  EXPECT_GT(rect.right, 40);
  EXPECT_GT(rect.bottom, 8);
}

TEST_F(TabTest, TextBoxIsReadOnlyToTheUser) {
  TextBox box;
  ASSERT_TRUE(box.Create(parent_, 1201, 10, 10, 200, 20));
  // SetText works from the program, while the typed character below must change nothing.
  box.SetText("C:\\Backup");
  SendMessageA(box.Handle(), WM_CHAR, 'x', 1);
  EXPECT_EQ(TextOf(box.Handle()), "C:\\Backup");
  // White like any text box, though read-only edits ask for the static colours.
  HDC dc = GetDC(box.Handle());
  LRESULT brush = SendMessageA(parent_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(box.Handle()));
  ReleaseDC(box.Handle(), dc);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_WINDOW));
  int focus = 0;
  box.onFocus = [&](HWND) { ++focus; };
  SetForegroundWindow(parent_);
  box.Focus();
  EXPECT_EQ(focus, 1);
  box.SelectAll();
  DWORD selection = static_cast<DWORD>(SendMessageA(box.Handle(), EM_GETSEL, 0, 0));
  // The end of the selection is the length of C:\Backup, nine characters.
  EXPECT_EQ(HIWORD(selection), 9);
}

}  // namespace
}  // namespace pelvar::win32::testing
