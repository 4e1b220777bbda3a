#pragma once
// The window's layout table: one row per control with its designed name,
// kind, tab, text, place and size in twips, font and style, and its place in
// the Tab key's order. Each page keeps the rows of its own controls; a page's
// rows are listed in stacking order (the first lies on top), which the Tab
// order does not follow.
#include <vector>

#include "platform/win32/win32.h"
#include "ui/win32/controls/check_box_win32.h"
#include "ui/win32/controls/dir_list_win32.h"
#include "ui/win32/controls/drive_list_win32.h"
#include "ui/win32/controls/file_list_win32.h"
#include "ui/win32/controls/fonts.h"
#include "ui/win32/controls/label_win32.h"
#include "ui/win32/controls/masked_edit_win32.h"
#include "ui/win32/controls/option_button_win32.h"
#include "ui/win32/controls/power_button_win32.h"
#include "ui/win32/controls/selection_list_win32.h"
#include "ui/win32/controls/tab_control_win32.h"
#include "ui/win32/controls/text_box_win32.h"

namespace pelvar::layout {

enum class Kind {
  kTabControl, kLabel, kButton, kOption, kCheckBox, kMaskedEdit, kTextBox,
  kDriveList, kDirList, kFileList, kListBox,
};

enum Flag : unsigned {
  kCentred = 1,
  kWrap = 2,         // the text wraps at the box's width
  kTransparent = 4,
  kAutoSize = 8,     // the box is sized to the text
};

inline constexpr int kOnWindow = -1;       // tab: on the window itself
inline constexpr int kNoTabStop = -1;      // tabIndex: not visited by Tab
inline constexpr COLORREF kSystemColour = CLR_INVALID;

// The designed units: twips, 15 to the pixel.
inline constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return (twips + 7) / kTwipsPerPixel; }

// SSTab1's place on the window; places on a tab are measured from it.
inline constexpr int kTabLeft = 240;
inline constexpr int kTabTop = 120;

struct Row {
  int id;
  const char* name;
  Kind kind;
  int tab;            // SSTab1's tab, or kOnWindow
  const char* text;
  int left, top, width, height;  // twips; width 0: sized to the text
  win32::FontStyle font;
  unsigned flags;
  COLORREF colour;
  int tabIndex;       // place in the Tab key's order, or kNoTabStop
};

// The fonts the rows ask for.
win32::FontStyle PlainFont();   // MS Sans Serif 8 pt
win32::FontStyle ButtonFont();  // bold MS Sans Serif 9.75 pt

// The row's box in the window's client pixels.
RECT PixelBox(const Row& row);

// A control and the row it was made from.
struct Placed {
  const Row* row;
  win32::Control* control;
};

// Makes the control its row describes. False when the window was refused.
bool Create(HWND parent, const Row& row, win32::Label& control);
bool Create(HWND parent, const Row& row, win32::PowerButton& control);
bool Create(HWND parent, const Row& row, win32::OptionButton& control);
bool Create(HWND parent, const Row& row, win32::CheckBox& control);
// The controls without a caption: lists, boxes and the tab control.
template <typename C>
bool Create(HWND parent, const Row& row, C& control) {
  const RECT b = PixelBox(row);
  if (!control.Create(parent, row.id, b.left, b.top, b.right - b.left, b.bottom - b.top)) return false;
  control.SetFont(win32::Font(row.font));
  return true;
}

// Puts the controls in the rows' stacking order, the first on top.
void Stack(const std::vector<Placed>& placed);

}  // namespace pelvar::layout
