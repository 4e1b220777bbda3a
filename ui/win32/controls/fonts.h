#pragma once
// Fonts shared by the controls. Fonts are made once per description and DPI
// and live as long as the process (the window lives as long as the process too).
#include "platform/win32/win32.h"
#include "ui/display_scale.h"
#include "ui/font_style.h"

namespace pelvar::win32 {

using FontStyle = pelvar::FontStyle;

// Character height in pixels (negative, as CreateFont wants it) for a size in
// points at 96 dots per inch: 8 pt -> -11, 9.75 pt -> -13, 24 pt -> -32.
int PointsToFontHeight(double points);

// The font for `style` at `dpi`, made on first use.
HFONT Font(const FontStyle& style, int dpi = scale::kDesignDpi);

// MS Sans Serif 8 pt: ordinary controls.
HFONT DefaultFont(int dpi = scale::kDesignDpi);
// Bold MS Sans Serif 9.75 pt: the power buttons' captions.
HFONT ButtonFont(int dpi = scale::kDesignDpi);

}  // namespace pelvar::win32
