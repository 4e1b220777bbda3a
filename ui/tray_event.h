#pragma once
// The tray icon's callback arrives as a mouse move over the window with the
// event code in the horizontal coordinate.

namespace pelvar {

inline constexpr int kTrayLeftButtonUp = 514;
inline constexpr int kTrayLeftButtonDoubleClick = 515;
inline constexpr int kTrayRightButtonUp = 517;

enum class CoordinateUnit { kPixels, kTwips };

// The event code from the horizontal coordinate: divided by the screen's
// twips per pixel when the window measures in twips, rounded to the nearest
// whole number (halves away from zero).
int DecodeTrayCode(double x, CoordinateUnit unit, double twipsPerPixel);

enum class TrayReaction {
  kNone,
  kRestore,    // normal state, SetForegroundWindow, show
  kPopUpMenu,  // SetForegroundWindow, then mnu_1 at the mouse position
};

TrayReaction TrayReactionFor(int code);

}  // namespace pelvar
