#pragma once
// Fonts shared by the controls. Fonts are made once per description and live
// as long as the process (the window lives as long as the process too).
#include <string>

#include "platform/win32/win32.h"

namespace pelvar::win32 {

struct FontStyle {
  std::string face = "MS Sans Serif";
  double points = 8.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Character height in pixels (negative, as CreateFont wants it) for a size in
// points at 96 dots per inch: 8 pt -> -11, 9.75 pt -> -13, 24 pt -> -32.
int PointsToFontHeight(double points);

// The font for `style`, made on first use.
HFONT Font(const FontStyle& style);

// MS Sans Serif 8 pt: ordinary controls.
HFONT DefaultFont();
// Bold MS Sans Serif 9.75 pt: the power buttons' captions.
HFONT ButtonFont();

}  // namespace pelvar::win32
