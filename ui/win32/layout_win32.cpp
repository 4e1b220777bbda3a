#include "ui/win32/layout_win32.h"

namespace pelvar::layout {
namespace {

// An auto-sized label starts one pixel wide and one line high.
constexpr int kAutoWidth = 15;
constexpr int kAutoHeight = 195;

struct Box {
  int x, y, w, h;
};
Box BoxOf(const Row& row) {
  const RECT r = PixelBox(row);
  return Box{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A control with a caption, in the row's font.
template <typename C>
bool Captioned(HWND parent, const Row& row, C& control) {
  const Box b = BoxOf(row);
  if (!control.Create(parent, row.id, b.x, b.y, b.w, b.h, row.text)) return false;
  control.SetFont(win32::Font(row.font));
  return true;
}

}  // namespace

win32::FontStyle PlainFont() { return win32::FontStyle{}; }

win32::FontStyle ButtonFont() {
  win32::FontStyle font;
  font.points = 9.75;
  font.bold = true;
  return font;
}

RECT PixelBox(const Row& row) {
  const int originX = row.tab == kOnWindow ? 0 : kTabLeft;
  const int originY = row.tab == kOnWindow ? 0 : kTabTop;
  const int width = row.width ? row.width : kAutoWidth;
  const int height = row.height ? row.height : kAutoHeight;
  const int x = Px(originX + row.left);
  const int y = Px(originY + row.top);
  return RECT{x, y, x + Px(width), y + Px(height)};
}

bool Create(HWND parent, const Row& row, win32::Label& control) {
  const Box b = BoxOf(row);
  win32::LabelStyle style;
  style.font = row.font;
  style.colour = row.colour;
  style.centred = (row.flags & kCentred) != 0;
  style.word_wrap = (row.flags & kWrap) != 0;
  style.transparent = (row.flags & kTransparent) != 0;
  style.auto_size = (row.flags & kAutoSize) != 0;
  return control.Create(parent, row.id, b.x, b.y, b.w, b.h, row.text, style);
}

bool Create(HWND parent, const Row& row, win32::PowerButton& control) {
  return Captioned(parent, row, control);
}

bool Create(HWND parent, const Row& row, win32::OptionButton& control) {
  return Captioned(parent, row, control);
}

bool Create(HWND parent, const Row& row, win32::CheckBox& control) {
  if (!Captioned(parent, row, control)) return false;
  // A caption longer than one line of its box wraps inside it.
  if (row.flags & kWrap) {
    HWND hwnd = control.Handle();
    SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) | BS_MULTILINE);
  }
  return true;
}

void Stack(const std::vector<Placed>& placed) {
  for (const Placed& p : placed)
    SetWindowPos(p.control->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace pelvar::layout
