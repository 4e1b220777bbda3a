#pragma once
// The layout table's rows (ui/layout_table.h) made into controls at a DPI,
// and placed again at another.
#include <vector>

#include "platform/win32/win32.h"
#include "ui/layout_table.h"
#include "ui/win32/controls/check_box_win32.h"
#include "ui/win32/controls/dir_list_win32.h"
#include "ui/win32/controls/drive_list_win32.h"
#include "ui/win32/controls/file_list_win32.h"
#include "ui/win32/controls/fonts.h"
#include "ui/win32/controls/label_win32.h"
#include "ui/win32/controls/masked_edit_win32.h"
#include "ui/win32/controls/number_box_win32.h"
#include "ui/win32/controls/option_button_win32.h"
#include "ui/win32/controls/power_button_win32.h"
#include "ui/win32/controls/selection_list_win32.h"
#include "ui/win32/controls/tab_control_win32.h"
#include "ui/win32/controls/text_box_win32.h"

namespace pelvar::layout {

// The row's box in the window's client pixels at `dpi`.
RECT PixelBox(const Row& row, int dpi = scale::kDesignDpi);

// A control and the row it was made from.
struct Placed {
  const Row* row;
  win32::Control* control;
};

// Makes the control its row describes, at `dpi`. False when the window was refused.
bool Create(HWND parent, const Row& row, win32::Label& control, int dpi);
bool Create(HWND parent, const Row& row, win32::PowerButton& control, int dpi);
bool Create(HWND parent, const Row& row, win32::OptionButton& control, int dpi);
bool Create(HWND parent, const Row& row, win32::CheckBox& control, int dpi);
// The controls without a caption: lists, boxes and the tab control.
template <typename C>
bool Create(HWND parent, const Row& row, C& control, int dpi) {
  const RECT b = PixelBox(row, dpi);
  control.SetDpi(dpi);
  if (!control.Create(parent, row.id, b.left, b.top, b.right - b.left, b.bottom - b.top)) return false;
  control.SetFont(win32::Font(row.font, dpi));
  return true;
}

// Puts a made control at its row's box and font at another DPI.
void Place(const Placed& placed, int dpi);

// Puts the controls in the rows' stacking order, the first on top.
void Stack(const std::vector<Placed>& placed);

}  // namespace pelvar::layout
