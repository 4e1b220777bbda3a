// The real window, made by the program's own composition root, in a process
// started at a display scale above 100 %: it is drawn at that DPI, every
// caption fits its control in the control's own font, no control overlaps
// another or leaves the window, and the tray icon has the small-icon size of
// that DPI.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/win32/dpi/expected_dpi.h"
#include "tests/win32/form1_fixture_win32.h"
#include "tests/win32/window_measure_win32.h"
#include "ui/win32/controls/dpi_win32.h"

namespace pelvar {
namespace {

// GetIconInfo hands the caller its own copies of the icon's bitmaps, so both are deleted here or
// each call would leak GDI objects. The result is 0 when the handle is null or unreadable, which
// makes the size checks fail instead of passing by luck.
int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  // A monochrome icon has no colour bitmap, only a mask that stacks two images and is twice as
  // high. Its width is still the icon's, which is why the width alone is measured.
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// The height keeps the sign it has in the control's LOGFONT, so a comparison covers the sign as
// well. A control that was never given a font answers WM_GETFONT with null, and the result stays
// 0.
int FontHeightOf(HWND control) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

TEST_F(Form1Test, TheWindowIsDrawnAtTheDisplaysDpi) {
  const int dpi = testing::g_expectedDpi;
  // The DPI is read from the system, from the window and from the form's own record. A process
  // that is not DPI aware would be told 96 whatever the display's scale.
  EXPECT_EQ(win32::SystemDpi(), dpi) << "the prefix's LogPixels";
  EXPECT_EQ(win32::WindowDpi(form_->Handle()), dpi) << "the manifest's awareness: no 96-DPI stand-in";
  EXPECT_EQ(form_->Dpi(), dpi);
  RECT client;
  GetClientRect(form_->Handle(), &client);
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  EXPECT_EQ(client.right, layout::ClientAt(dpi).Width());
  EXPECT_EQ(client.bottom, layout::ClientAt(dpi).Height());
  EXPECT_EQ(FontHeightOf(Control(ids::kCheckBox1)), scale::FontHeight(8, dpi));
  EXPECT_EQ(FontHeightOf(Control(ids::kCommand3)), scale::FontHeight(9.75, dpi));
  std::cout << "at " << dpi << " DPI: client " << client.right << " x " << client.bottom
            << ", 8 pt font " << FontHeightOf(Control(ids::kCheckBox1)) << " px, tray icon "
            << IconWidth(form_->Tray().Data().hIcon) << " px\n";
}

TEST_F(Form1Test, EveryControlIsAtItsRowAndEveryCaptionFits) {
  const int dpi = testing::g_expectedDpi;
  const std::vector<layout::Placed> placed = form_->Layout();
  // The checks below pass on an empty result, which an empty layout would give too, so the number
  // of placed controls is fixed first.
  ASSERT_EQ(placed.size(), 55u);
  HWND window = form_->Handle();
  EXPECT_EQ(testing::NotAtTheirRows(window, placed, dpi), std::vector<std::string>{});
  EXPECT_EQ(testing::CaptionsThatDoNotFit(placed, dpi), std::vector<std::string>{});
  EXPECT_EQ(testing::Overlaps(window, placed), std::vector<std::string>{});
  EXPECT_EQ(testing::OutsideTheWindow(window, placed), std::vector<std::string>{});
}

TEST_F(Form1Test, TheProgressTabHoldsARunsLongestTexts) {
  const int dpi = testing::g_expectedDpi;
  // The texts have to be in place before anything is measured, since the captions and boxes are
  // read from the live controls.
  testing::ShowLongestProgressTexts(*form_);
  EXPECT_EQ(testing::CaptionsThatDoNotFit(form_->Layout(), dpi), std::vector<std::string>{});
  EXPECT_EQ(testing::Overlaps(form_->Handle(), form_->Layout()), std::vector<std::string>{});
}

TEST_F(Form1Test, IconsHaveTheSizesOfTheDpi) {
  const int dpi = testing::g_expectedDpi;
  const int small = win32::SystemMetricForDpi(SM_CXSMICON, dpi);
  EXPECT_EQ(small, GetSystemMetrics(SM_CXSMICON));
  // For example, 16 pixels at 96 DPI become 24 at 144.
  EXPECT_EQ(small, scale::Pixels(16, dpi)) << "Windows' small icon grows with the DPI";
  EXPECT_EQ(IconWidth(form_->Tray().Data().hIcon), small) << "the tray icon";
  // WM_GETICON lends the window's own icon, so it is not destroyed here.
  HICON windowSmall = reinterpret_cast<HICON>(SendMessageA(form_->Handle(), WM_GETICON, ICON_SMALL, 0));
  HICON windowBig = reinterpret_cast<HICON>(SendMessageA(form_->Handle(), WM_GETICON, ICON_BIG, 0));
  EXPECT_EQ(IconWidth(windowSmall), small);
  EXPECT_EQ(IconWidth(windowBig), win32::SystemMetricForDpi(SM_CXICON, dpi));
}

}  // namespace
}  // namespace pelvar
