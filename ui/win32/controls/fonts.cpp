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

HFONT Font(const FontStyle& style) {
  using Key = std::tuple<std::string, long, bool, bool, bool>;
  static std::map<Key, HFONT> fonts;
  Key key(style.face, std::lround(style.points * 100.0), style.bold, style.italic, style.underline);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  HFONT font = CreateFontA(PointsToFontHeight(style.points), 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL,
                           style.italic ? TRUE : FALSE, style.underline ? TRUE : FALSE, FALSE,
                           ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, style.face.c_str());
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts[key] = font;
  return font;
}

HFONT DefaultFont() { return Font(FontStyle{}); }

HFONT ButtonFont() {
  FontStyle style;
  style.points = 9.75;
  style.bold = true;
  return Font(style);
}

}  // namespace pelvar::win32
