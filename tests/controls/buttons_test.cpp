/*
 * Drives the button controls both through their own methods and through window messages sent to
 * their handles, and checks that state and callbacks agree. Counters in the callbacks show that a
 * change is reported once from either side and that setting the present value again reports
 * nothing. SendMessageA returns after the window has handled the message, so the expectations can
 * follow at once without a message loop.
 */
#include "tests/controls/control_fixture.h"
#include "ui/win32/controls/check_box_win32.h"
#include "ui/win32/controls/fonts.h"
#include "ui/win32/controls/option_button_win32.h"
#include "ui/win32/controls/power_button_win32.h"

namespace pelvar::win32::testing {

namespace {

using ButtonTest = ControlTest;

TEST_F(ButtonTest, OptionReportsOnlyBecomingSelected) {
  OptionButton always, each;
  OptionGroup group;
  ASSERT_TRUE(always.Create(parent_, 201, 10, 10, 100, 20, "Always"));
  ASSERT_TRUE(each.Create(parent_, 202, 10, 40, 100, 20, "Each"));
  group.Add(always);
  group.Add(each);
  int always_selected = 0, each_selected = 0;
  always.onSelected = [&] { ++always_selected; };
  each.onSelected = [&] { ++each_selected; };

  always.SetSelected(true);
  EXPECT_EQ(always_selected, 1);
  always.SetSelected(true);  // already selected
  EXPECT_EQ(always_selected, 1);

  // A click from outside selects the other one and clears this one silently.
  SendMessageA(each.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(each.Selected());
  EXPECT_FALSE(always.Selected());
  // Selected() is the wrapper's answer, while BM_GETCHECK asks the window itself; both must say
  // cleared.
  EXPECT_EQ(SendMessageA(always.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(each_selected, 1);
  EXPECT_EQ(always_selected, 1);

  // BM_SETCHECK from outside counts as a selection too.
  SendMessageA(always.Handle(), BM_SETCHECK, BST_CHECKED, 0);
  // The click on the other button had cleared this one, so the message is a new change and the
  // count goes from 1 to 2.
  EXPECT_EQ(always_selected, 2);
  EXPECT_FALSE(each.Selected());
}

TEST_F(ButtonTest, CheckBoxReportsEveryChangeOnce) {
  CheckBox box;
  ASSERT_TRUE(box.Create(parent_, 301, 10, 10, 100, 20, "Save log file"));
  int changes = 0;
  box.onChange = [&] { ++changes; };
  box.SetChecked(true);
  box.SetChecked(true);
  EXPECT_EQ(changes, 1);
  // The box is ticked by now, so the click unticks it.
  SendMessageA(box.Handle(), BM_CLICK, 0, 0);  // the user's click
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(changes, 2);
  SendMessageA(box.Handle(), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(changes, 3);
}

// Daily and the weekday boxes exclude each other through their reactions,
// which run for the program's changes too; the chain must settle.
TEST_F(ButtonTest, DailyAndWeekdaysSettleThroughTheirReactions) {
  OptionButton daily;
  CheckBox days[7];
  ASSERT_TRUE(daily.Create(parent_, 400, 10, 10, 100, 20, "Daily"));
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(days[i].Create(parent_, 401 + i, 10, 40 + 22 * i, 100, 20, "day"));
    days[i].onChange = [&daily] { daily.SetSelected(false); };
  }
  int daily_selected = 0;
  daily.onSelected = [&] {
    ++daily_selected;
    // Boxes 1 and 3 are ticked when daily is clicked: unticking box 1 runs its onChange, which
    // deselects daily, and unticking box 3 finds it already deselected.
    for (CheckBox& day : days) day.SetChecked(false);
    // Restores the selection the unticks took away. This runs the reaction a second time, but then
    // no box is ticked and daily is already selected, so nothing changes and the chain ends.
    daily.SetSelected(true);
  };

  SendMessageA(days[1].Handle(), BM_CLICK, 0, 0);
  SendMessageA(days[3].Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(daily.Selected());

  SendMessageA(daily.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(daily.Selected());
  for (CheckBox& day : days) EXPECT_FALSE(day.Checked());
  // Once by the click, once more when it selected itself again after the first untick.
  EXPECT_EQ(daily_selected, 2);

  days[6].SetChecked(true);
  EXPECT_FALSE(daily.Selected());
}

TEST_F(ButtonTest, PowerButtonClicksAndTracksTheMouse) {
  PowerButton button;
  ASSERT_TRUE(button.Create(parent_, 501, 10, 10, 120, 32, "&Quit"));
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  SendMessageA(button.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(TextOf(button.Handle()), "&Quit");
  // A double click is two clicks.
  const LPARAM at = MAKELPARAM(5, 5);
  // In a double click Windows sends WM_LBUTTONDBLCLK in place of the second WM_LBUTTONDOWN, so a
  // control that handled just the latter would lose a click.
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    SendMessageA(button.Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
  }
  EXPECT_EQ(clicks, 3);
  // Space on the focused button.
  button.Focus();
  SendMessageA(button.Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
  SendMessageA(button.Handle(), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
  EXPECT_EQ(clicks, 4);

  SendMessageA(button.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(button.Hot());
  SendMessageA(button.Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(button.Hot());

  LOGFONTA font = {};
  HFONT hfont = reinterpret_cast<HFONT>(SendMessageA(button.Handle(), WM_GETFONT, 0, 0));
  // WM_GETFONT gives null for a control that uses the system font; GetObjectA below needs a real
  // handle.
  ASSERT_NE(hfont, nullptr);
  GetObjectA(hfont, sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -13);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");

  // Its own cursor over the client area.
  SendMessageA(button.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(button.Handle()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), PowerButtonCursor());
  // Keeps the check above meaningful: it could pass with the ordinary arrow if that were the
  // button's cursor.
  EXPECT_NE(PowerButtonCursor(), LoadCursor(nullptr, IDC_ARROW));
}

TEST(Fonts, PointsToPixelsAt96Dpi) {
  struct Case {
    double points;
    int height;
  };
  // A point is 1/72 inch, so the pixels are points * 96 / 72: 9.75 gives exactly 13, and 8 gives
  // 10.67, rounded to 11. The minus sign makes Windows take the value as character height, not
  // cell height.
  for (const Case& c : {Case{8, -11}, Case{9.75, -13}, Case{13.5, -18}, Case{24, -32}}) {
    EXPECT_EQ(PointsToFontHeight(c.points), c.height) << c.points;
  }
}

}  // namespace
}  // namespace pelvar::win32::testing
