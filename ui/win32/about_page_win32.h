#pragma once
// The About tab: the maker's name and the web address.
#include "ui/win32/page_win32.h"

namespace pelvar {

class AboutPage : public Page {
 public:
  AboutPage();
  void Create(HWND parent, win32::TabControl& tabs);

 private:
  void Arrange() override;
  win32::Label label15_, label16_;
};

}  // namespace pelvar
