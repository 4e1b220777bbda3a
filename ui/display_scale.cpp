#include "ui/display_scale.h"

#include <cmath>

namespace pelvar::scale {
namespace {

// n * num / den rounded to the nearest integer, halves away from zero.
int MulDivRound(long long n, long long num, long long den) {
  const long long product = n * num;
  const long long half = den / 2;
  return static_cast<int>(product >= 0 ? (product + half) / den : -((-product + half) / den));
}

}  // namespace

int TwipsToPixels(int twips, int dpi) { return MulDivRound(twips, dpi, kTwipsPerInch); }

int Pixels(int designed, int dpi) {
  const int scaled = MulDivRound(designed, dpi, kDesignDpi);
  return designed >= 1 && scaled < 1 ? 1 : scaled;
}

int FontHeight(double points, int dpi) {
  // Hundredths of a point keep 9.75 exact: 975 * 96 / 7200 = 13.
  const long long hundredths = std::llround(points * 100.0);
  return -MulDivRound(hundredths, dpi, 72 * 100);
}

PixelRect TwipsBox(int left, int top, int width, int height, int dpi) {
  return PixelRect{TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(left + width, dpi),
                   TwipsToPixels(top + height, dpi)};
}

}  // namespace pelvar::scale
