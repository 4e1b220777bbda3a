#include "ui/win32/controls/fonts.h"

#include <cmath>
#include <map>
#include <tuple>

namespace pelvar::win32 {

int PointsToFontHeight(double points) {
  // Hundredths of a point keep 9.75 exact: -MulDiv(975, 96, 7200) = -13.
  int hundredths = static_cast<int>(std::lround(points * 100.0));
  return -MulDiv(hundredths, 96, 7200);
}

HFONT Font(const FontSpec& spec) {
  using Key = std::tuple<std::string, long, bool, bool, bool>;
  static std::map<Key, HFONT> fonts;
  Key key(spec.face, std::lround(spec.points * 100.0), spec.bold, spec.italic, spec.underline);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  HFONT font = CreateFontA(PointsToFontHeight(spec.points), 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL,
                           spec.italic ? TRUE : FALSE, spec.underline ? TRUE : FALSE, FALSE,
                           ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, spec.face.c_str());
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts[key] = font;
  return font;
}

HFONT DefaultFont() { return Font(FontSpec{}); }

HFONT ButtonFont() {
  FontSpec spec;
  spec.points = 9.75;
  spec.bold = true;
  return Font(spec);
}

}  // namespace pelvar::win32
