/*
 * Turns the horizontal coordinate of a tray callback back into an event code and picks the
 * reaction: 7710 twips at 15 per pixel give 514, a restore.
 */
#include "ui/tray_event.h"

#include <cmath>

namespace pelvar {

int DecodeTrayCode(double x, CoordinateUnit unit, double twipsPerPixel) {
  if (unit == CoordinateUnit::kTwips && twipsPerPixel > 0) x /= twipsPerPixel;
  return static_cast<int>(std::lround(x));
}

TrayReaction TrayReactionFor(int code) {
  switch (code) {
    case kTrayLeftButtonUp:
    case kTrayLeftButtonDoubleClick:
      return TrayReaction::kRestore;
    case kTrayRightButtonUp:
      return TrayReaction::kPopUpMenu;
    default:
      return TrayReaction::kNone;
  }
}

}  // namespace pelvar
