#pragma once
// Measures the real window's controls as a user would see them: whether each
// caption fits its control (its text extent in the control's own font against
// the room its client area leaves), whether controls overlap where the design
// has them apart, and whether any leaves the window or its tab. Each finding
// is one readable line; none is the good outcome.
#include <string>
#include <vector>

#include "platform/win32/win32.h"
#include "ui/win32/form1_win32.h"
#include "ui/win32/layout_win32.h"

namespace pelvar::testing {

// The control's box in `form`'s client pixels.
RECT BoxIn(HWND form, HWND control);

// Captions (and the time boxes' "__:__", the tabs' names, the list items)
// that do not fit in their controls, which are drawn at `dpi`.
std::vector<std::string> CaptionsThatDoNotFit(const std::vector<layout::Placed>& placed, int dpi);

// The Progress tab with the longest texts a run and its trouble put there:
// the labels of a file with a long path, the bar's line and time left, and a
// standing notice of a run that missed files.
void ShowLongestProgressTexts(Form1& form);

// Controls seen together whose boxes overlap although the design at 96 DPI
// does not overlap them.
std::vector<std::string> Overlaps(HWND form, const std::vector<layout::Placed>& placed);

// Controls outside the window's client area, or a tab's controls outside
// the tab control.
std::vector<std::string> OutsideTheWindow(HWND form, const std::vector<layout::Placed>& placed);

// Controls whose box or font is not their row's at `dpi` (an auto-sized
// label is checked for its place only, a drive list not for its closed
// height, a wrapped label may be higher).
std::vector<std::string> NotAtTheirRows(HWND form, const std::vector<layout::Placed>& placed, int dpi);

}  // namespace pelvar::testing
