/*
 * Turns layout rows into child controls at a DPI and moves them again when the DPI changes.
 * PixelBox gives a row's edges and BoxOf turns them into a corner and a size. The Create overloads
 * and Place all start from BoxOf, so a control made at a DPI and one moved to it get the same box.
 */
#include "ui/win32/layout_win32.h"

namespace pelvar::layout {
namespace {

struct Box {
  int x, y, w, h;
};
Box BoxOf(const Row& row, int dpi) {
  const RECT r = PixelBox(row, dpi);
  return Box{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A control with a caption, in the row's font.
template <typename C>
bool Captioned(HWND parent, const Row& row, C& control, int dpi) {
  const Box b = BoxOf(row, dpi);
  control.SetDpi(dpi);
  if (!control.Create(parent, row.id, b.x, b.y, b.w, b.h, row.text)) return false;
  control.SetFont(win32::Font(row.font, dpi));
  return true;
}

}  // namespace

RECT PixelBox(const Row& row, int dpi) {
  const scale::PixelRect r = BoxAt(row, dpi);
  return RECT{r.left, r.top, r.right, r.bottom};
}

bool Create(HWND parent, const Row& row, win32::Label& control, int dpi) {
  const Box b = BoxOf(row, dpi);
  // The label gets its font and flags through the style at creation, so no SetFont follows as it
  // does in Captioned.
  win32::LabelStyle style;
  style.font = row.font;
  style.colour = row.colour;
  style.centred = (row.flags & kCentred) != 0;
  style.word_wrap = (row.flags & kWrap) != 0;
  style.transparent = (row.flags & kTransparent) != 0;
  style.auto_size = (row.flags & kAutoSize) != 0;
  control.SetDpi(dpi);
  return control.Create(parent, row.id, b.x, b.y, b.w, b.h, row.text, style);
}

bool Create(HWND parent, const Row& row, win32::PowerButton& control, int dpi) {
  return Captioned(parent, row, control, dpi);
}

bool Create(HWND parent, const Row& row, win32::OptionButton& control, int dpi) {
  return Captioned(parent, row, control, dpi);
}

bool Create(HWND parent, const Row& row, win32::CheckBox& control, int dpi) {
  if (!Captioned(parent, row, control, dpi)) return false;
  // A caption longer than one line of its box wraps inside it.
  if (row.flags & kWrap) {
    HWND hwnd = control.Handle();
    // The flag is added to the style the control already has, so its other bits stay.
    SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) | BS_MULTILINE);
  }
  return true;
}

void Place(const Placed& placed, int dpi) {
  const Box b = BoxOf(*placed.row, dpi);
  placed.control->Place(b.x, b.y, b.w, b.h);
  placed.control->SetFont(win32::Font(placed.row->font, dpi));
  placed.control->SetDpi(dpi);
}

void Stack(const std::vector<Placed>& placed) {
  // Each control goes beneath all the earlier ones: A, B, C sent down in turn leave A on top and C
  // lowest.
  for (const Placed& p : placed)
    SetWindowPos(p.control->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace pelvar::layout
