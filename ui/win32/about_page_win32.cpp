#include "ui/win32/about_page_win32.h"

#include <algorithm>

#include "ui/control_names.h"
#include "ui/win32/control_ids.h"

namespace pelvar {
namespace {

using namespace layout;  // the rows name kinds, flags and fonts

// Short enough for the label at 24 points.
constexpr const char* kMaker = "Pelvar 2026";
constexpr const char* kWebsiteText =
    "Pleae visit our website for more products at www.example.com";

// "MS Sans Serif" is a bitmap face: at these sizes it is stretched and
// drawn without italics, so the two large labels take a scalable one.
constexpr const char* kLargeLabelFace = "Tahoma";

win32::FontStyle LargeLabelFont(double points, bool bold, bool italic) {
  win32::FontStyle font;
  font.face = kLargeLabelFace;
  font.points = points;
  font.bold = bold;
  font.italic = italic;
  return font;
}

const std::vector<layout::Row>& AboutRows() {
  static const std::vector<layout::Row> rows = {
      {ids::Label(15), "Label15", Kind::kLabel, kTabAbout, kMaker, 0, 1080, 5460, 555, LargeLabelFont(24, true, false), kCentred | kTransparent | kAutoSize, RGB(255, 255, 0), kNoTabStop},
      {ids::Label(16), "Label16", Kind::kLabel, kTabAbout, kWebsiteText, 840, 2040, 3855, 1215, LargeLabelFont(13.5, false, true), kCentred | kWrap | kTransparent, RGB(255, 0, 0), kNoTabStop},
  };
  return rows;
}

}  // namespace

AboutPage::AboutPage() : Page(AboutRows()) {}

void AboutPage::Create(HWND parent, win32::TabControl& tabs) {
  BeginCreate(parent, tabs);
  Add(ids::Label(15), label15_);
  Add(ids::Label(16), label16_);
  EndCreate();

  // Sized to its text, and kept centred on its designed place.
  const RECT b = layout::PixelBox(Rows()[0]);
  RECT fitted;
  GetWindowRect(label15_.Handle(), &fitted);
  // Never wider than the tab's page, should the font be wider than designed.
  const int width = std::min<int>(fitted.right - fitted.left, layout::Px(5700) - 8);
  const int centre = (b.left + b.right) / 2;
  const int left = std::max<int>(layout::Px(layout::kTabLeft) + 4, centre - width / 2);
  label15_.Move(left, b.top, width, fitted.bottom - fitted.top);
}

}  // namespace pelvar
