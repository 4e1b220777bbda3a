#include "ui/win32/about_page_win32.h"

#include <algorithm>

#include "ui/control_names.h"
#include "ui/win32/control_ids.h"

namespace pelvar {

AboutPage::AboutPage() : Page(layout::AboutRows()) {}

void AboutPage::Create(HWND parent, win32::TabControl& tabs) {
  BeginCreate(parent, tabs);
  Add(ids::Label(15), label15_);
  Add(ids::Label(16), label16_);
  EndCreate();
}

// The maker's name is sized to its text, and kept centred on its designed place.
void AboutPage::Arrange() {
  if (label15_.Handle() == nullptr) return;
  const RECT b = layout::PixelBox(Rows()[0], dpi_);
  RECT fitted;
  GetWindowRect(label15_.Handle(), &fitted);
  // Never wider than the tab's page, should the font be wider than designed.
  const int width = std::min<int>(fitted.right - fitted.left,
                                  scale::TwipsToPixels(layout::kTabWidth, dpi_) - scale::Pixels(8, dpi_));
  const int centre = (b.left + b.right) / 2;
  const int left = std::max<int>(scale::TwipsToPixels(layout::kTabLeft, dpi_) + scale::Pixels(4, dpi_),
                                 centre - width / 2);
  label15_.Move(left, b.top, width, fitted.bottom - fitted.top);
}

}  // namespace pelvar
