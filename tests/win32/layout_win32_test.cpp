// Every row of the layout table against the real window: the control is
// there with its kind, place, size, tab and font, its caption fits its box in
// that font, and the controls lie in the rows' stacking order.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/win32/form1_fixture_win32.h"
#include "tests/win32/window_measure_win32.h"
#include "ui/win32/layout_win32.h"

namespace pelvar {
namespace {

using layout::Kind;

class LayoutTest : public Form1Test {
 protected:
  // The control's box in the window's client pixels.
  RECT BoxOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  // The text's size in the row's font: one line, or wrapped at `width`.
  SIZE TextSize(const layout::Row& row, int width, bool wrap, bool prefix) {
    HDC dc = GetDC(form_->Handle());
    HGDIOBJ old = SelectObject(dc, win32::Font(row.font));
    RECT need{0, 0, width, 0};
    UINT format = DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE) | (prefix ? 0 : DT_NOPREFIX);
    DrawTextA(dc, row.text, -1, &need, format);
    SelectObject(dc, old);
    ReleaseDC(form_->Handle(), dc);
    return SIZE{need.right, need.bottom};
  }

  std::string FaceOf(const win32::FontStyle& font) {
    HDC dc = GetDC(form_->Handle());
    HGDIOBJ old = SelectObject(dc, win32::Font(font));
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, old);
    ReleaseDC(form_->Handle(), dc);
    return face;
  }
};

bool KindMatches(Kind kind, HWND control) {
  char cls[64] = "";
  GetClassNameA(control, cls, sizeof cls);
  const std::string name = cls;
  const LONG_PTR type = GetWindowLongPtrA(control, GWL_STYLE) & BS_TYPEMASK;
  switch (kind) {
    case Kind::kTabControl: return name == "SysTabControl32";
    case Kind::kLabel: return lstrcmpiA(cls, "Static") == 0;
    case Kind::kButton: return lstrcmpiA(cls, "Button") == 0 && type == BS_OWNERDRAW;
    case Kind::kOption: return lstrcmpiA(cls, "Button") == 0 && type == BS_RADIOBUTTON;
    case Kind::kCheckBox: return lstrcmpiA(cls, "Button") == 0 && type == BS_AUTOCHECKBOX;
    case Kind::kMaskedEdit:
    case Kind::kNumberBox:
    case Kind::kTextBox: return lstrcmpiA(cls, "Edit") == 0;
    case Kind::kDriveList: return lstrcmpiA(cls, "ComboBox") == 0;
    case Kind::kDirList:
    case Kind::kFileList:
    case Kind::kListBox: return lstrcmpiA(cls, "ListBox") == 0;
    case Kind::kProgressBar: return lstrcmpiA(cls, "msctls_progress32") == 0;
  }
  return false;
}

// A check box's or option's caption starts right of its glyph.
constexpr int kGlyphAndGap = 18;
// A button's caption keeps off its border.
constexpr int kButtonMarginX = 8, kButtonMarginY = 4;

TEST_F(LayoutTest, EveryRowMatchesItsControlPlaceTabFontAndCaption) {
  const std::vector<layout::Placed> placed = form_->Layout();
  ASSERT_EQ(placed.size(), 55u) << "every control of the window has its row";
  for (int tab = 0; tab < 5; ++tab) {
    form_->ShowTab(tab);
    for (const layout::Placed& p : placed) {
      const layout::Row& row = *p.row;
      SCOPED_TRACE(std::string(row.name) + " on tab " + std::to_string(tab));
      HWND control = p.control->Handle();
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(GetDlgCtrlID(control), row.id);
      EXPECT_TRUE(KindMatches(row.kind, control));
      // The note under the destination box shows only while it applies; a first start has no selection.
      const bool shown = row.tab == layout::kOnWindow || (row.tab == tab && row.id != ids::kOwnFolderNote);
      EXPECT_EQ(IsWindowVisible(control) != FALSE, shown);
      if (tab > 0) continue;  // place, font and caption once

      const RECT want = layout::PixelBox(row);
      const RECT got = BoxOf(control);
      const int width = want.right - want.left, height = want.bottom - want.top;
      if (row.flags & layout::kAutoSize) {
        // Sized to its text; the maker's name stays centred on its place.
        const SIZE text = TextSize(row, 0, false, false);
        EXPECT_GE(got.right - got.left, text.cx);
        EXPECT_GE(got.bottom - got.top, text.cy);
        EXPECT_EQ(got.top, want.top);
        if (row.width) {
          EXPECT_NEAR((got.left + got.right) / 2, (want.left + want.right) / 2, 1);
        } else {
          EXPECT_EQ(got.left, want.left);
        }
      } else {
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right - got.left, width);
        // A drive list is as high as its font makes the closed box.
        if (row.kind != Kind::kDriveList) {
          EXPECT_EQ(got.bottom - got.top, height);
        }
      }

      EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)),
                win32::Font(row.font));
      EXPECT_EQ(FaceOf(row.font), row.font.face) << "the font asked for is the one measured";
      if (!*row.text || (row.flags & layout::kAutoSize)) continue;
      const bool wrap = (row.flags & layout::kWrap) != 0;
      switch (row.kind) {
        case Kind::kButton: {
          const SIZE text = TextSize(row, 0, false, true);
          EXPECT_LE(text.cx, width - kButtonMarginX) << row.text;
          EXPECT_LE(text.cy, height - kButtonMarginY) << row.text;
          break;
        }
        case Kind::kOption:
        case Kind::kCheckBox: {
          const int room = width - kGlyphAndGap;
          const SIZE text = TextSize(row, room, wrap, true);
          EXPECT_LE(text.cx, room) << row.text;
          EXPECT_LE(text.cy, height) << row.text;
          break;
        }
        case Kind::kLabel: {
          const SIZE text = TextSize(row, width, wrap, false);
          EXPECT_LE(text.cx, width) << row.text;
          EXPECT_LE(text.cy, height) << row.text;
          break;
        }
        default:
          break;
      }
    }
  }
}

// "Include Subdirs" wraps inside its own two-line box, and the buttons beside
// it lie on top where the boxes meet.
TEST_F(LayoutTest, TheProgressTabHoldsARunsLongestTexts) {
  testing::ShowLongestProgressTexts(*form_);
  EXPECT_EQ(testing::CaptionsThatDoNotFit(form_->Layout(), scale::kDesignDpi), std::vector<std::string>{});
  EXPECT_EQ(testing::Overlaps(form_->Handle(), form_->Layout()), std::vector<std::string>{});
  EXPECT_EQ(testing::OutsideTheWindow(form_->Handle(), form_->Layout()), std::vector<std::string>{});
}

TEST_F(LayoutTest, ControlsLieInTheRowsStackingOrder) {
  std::map<HWND, int> depth;  // 0 on top
  int n = 0;
  for (HWND child = GetWindow(form_->Handle(), GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT))
    depth[child] = n++;
  const std::vector<layout::Placed> placed = form_->Layout();
  for (size_t i = 1; i < placed.size(); ++i) {
    const layout::Placed& above = placed[i - 1];
    const layout::Placed& below = placed[i];
    if (above.row->tab != below.row->tab || above.row->tab == layout::kOnWindow) continue;
    EXPECT_LT(depth[above.control->Handle()], depth[below.control->Handle()])
        << above.row->name << " lies over " << below.row->name;
  }
  HWND checkBox3 = Control(ids::kCheckBox3);
  EXPECT_LT(depth[Control(ids::kCommand4)], depth[checkBox3]);
  EXPECT_NE(GetWindowLongPtrA(checkBox3, GWL_STYLE) & BS_MULTILINE, 0);
  EXPECT_EQ(depth[Control(ids::kSSTab1)], n - 1) << "the tab control lies below its pages";
}

}  // namespace
}  // namespace pelvar
