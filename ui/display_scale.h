#pragma once
// Lengths of the design (twips, or pixels at 96 DPI) turned into pixels at a
// display's DPI. Boxes are scaled edge by edge, so that two boxes that touch in
// the design still touch at every DPI and boxes apart stay apart.
namespace pelvar::scale {

inline constexpr int kDesignDpi = 96;
inline constexpr int kTwipsPerInch = 1440;

// `twips` at `dpi`, rounded to the nearest pixel (halves up): t * d / 1440.
int TwipsToPixels(int twips, int dpi);
// A length designed in pixels at 96 DPI (a margin, a line, an icon) at `dpi`,
// rounded to the nearest pixel and never below 1 when it was at least 1.
int Pixels(int designed, int dpi);
// The character height for CreateFont (negative: the em height) of `points` at
// `dpi`: 8 pt -> -11 at 96 DPI, -16 at 144.
int FontHeight(double points, int dpi);

struct PixelRect {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// A box given in twips (left, top, width, height) in pixels at `dpi`.
PixelRect TwipsBox(int left, int top, int width, int height, int dpi);

}  // namespace pelvar::scale
