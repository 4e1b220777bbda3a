// The window's fonts as Wine draws them: with Wine's own fonts in the prefix
// (fonts-wine, linked in by scripts/wine-env.sh) the faces the window asks for
// are the faces it gets, and key captions fit the places the layout gives
// them. In DejaVu Sans, the fallback, "Always at:" runs under its option
// button, the interval note needs a third line and the caption buttons read
// "0 1 r".
#include <gtest/gtest.h>

#include <string>

#include "ui/win32/controls/fonts.h"

namespace pelvar::win32::testing {
namespace {

constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch

class WineFontsTest : public ::testing::Test {
 protected:
  void SetUp() override { dc_ = GetDC(nullptr); }
  void TearDown() override { ReleaseDC(nullptr, dc_); }

  std::string FaceOf(HFONT font) {
    HGDIOBJ old = SelectObject(dc_, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc_, LF_FACESIZE, face);
    SelectObject(dc_, old);
    return face;
  }

  // The rectangle DrawText needs for `text`, on one line or wrapped to `width`.
  SIZE Measure(HFONT font, const std::string& text, int width, bool wrap) {
    HGDIOBJ old = SelectObject(dc_, font);
    RECT r = {0, 0, width, 0};
    DrawTextA(dc_, text.c_str(), -1, &r, DT_CALCRECT | (wrap ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE));
    SelectObject(dc_, old);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }

  HDC dc_ = nullptr;
};

TEST_F(WineFontsTest, FacesAreWinesOwn) {
  // The caption buttons' glyphs come from Marlett, a symbol font.
  HFONT marlett = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Marlett");
  struct Case {
    const char* what;
    HFONT font;
    const char* face;
  };
  for (const Case& c : {Case{"controls", DefaultFont(), "MS Sans Serif"},
                        Case{"buttons", ButtonFont(), "MS Sans Serif"},
                        Case{"caption buttons", marlett, "Marlett"}}) {
    EXPECT_EQ(FaceOf(c.font), c.face) << c.what << ": is fonts-wine installed and linked into the prefix?";
  }
  DeleteObject(marlett);
}

TEST_F(WineFontsTest, KeyCaptionsFitTheirPlaces) {
  // Room in twips, from the window's layout: a label up to the option button
  // to its right; a check box's or button's width less its box or border.
  struct Case {
    const char* text;
    HFONT font;
    int width_twips;
    int height_twips;  // 0: one line
  };
  const int kCheckMark = 20 * kTwipsPerPixel;
  const int kButtonBorder = 8 * kTwipsPerPixel;
  for (const Case& c : {
           Case{"Always at:", DefaultFont(), 1560 - 720, 0},
           Case{"Or each:", DefaultFont(), 1560 - 825, 0},
           Case{"When:", DefaultFont(), 1560 - 960, 0},
           Case{"(interval initiated from now, or when the application starts)", DefaultFont(), 2580, 390},
           Case{"Wednesday", DefaultFont(), 1260 - kCheckMark, 0},
           Case{"Incremental backup", DefaultFont(), 2055 - kCheckMark, 0},
           Case{"&Save and minimize", ButtonFont(), 2175 - kButtonBorder, 0},
           Case{"View &Log File", ButtonFont(), 1815 - kButtonBorder, 0},
           Case{"+Directory", ButtonFont(), 1215 - kButtonBorder, 0},
       }) {
    const int width = c.width_twips / kTwipsPerPixel;
    SIZE need = Measure(c.font, c.text, width, c.height_twips > 0);
    EXPECT_LE(need.cx, width) << '"' << c.text << "\" in " << FaceOf(c.font);
    if (c.height_twips > 0) {
      EXPECT_LE(need.cy, c.height_twips / kTwipsPerPixel) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace pelvar::win32::testing
