/*
 * Creates GDI fonts on demand and hands out shared handles from one map. Callers must not delete a
 * handle, because later requests for the same style and DPI get it again.
 */
#include "ui/win32/controls/fonts.h"

#include <cmath>
#include <map>
#include <tuple>

namespace pelvar::win32 {

int PointsToFontHeight(double points) { return scale::FontHeight(points, scale::kDesignDpi); }

HFONT Font(const FontStyle& style, int dpi) {
  using Key = std::tuple<std::string, long, bool, bool, bool, int>;
  static std::map<Key, HFONT> fonts;
  // Points are keyed in whole hundredths, 9.75 as 975, so tiny floating-point differences do not
  // create a second font.
  Key key(style.face, std::lround(style.points * 100.0), style.bold, style.italic, style.underline, dpi);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  HFONT font = CreateFontA(scale::FontHeight(style.points, dpi), 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL,
                           style.italic ? TRUE : FALSE, style.underline ? TRUE : FALSE, FALSE,
                           ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, style.face.c_str());
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // The stock fallback is stored as well, so a style that failed once is not tried again.
  fonts[key] = font;
  return font;
}

HFONT DefaultFont(int dpi) { return Font(FontStyle{}, dpi); }

HFONT ButtonFont(int dpi) {
  FontStyle style;
  style.points = 9.75;
  style.bold = true;
  return Font(style, dpi);
}

}  // namespace pelvar::win32
