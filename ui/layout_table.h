#pragma once
// The window's layout table: one row per control with its designed name,
// kind, tab, text, place and size in twips, font and style, and its place in
// the Tab key's order. Each page has its rows, listed in stacking order (the
// first lies on top), which the Tab order does not follow. Portable: the
// pixels at a display's DPI come from here too.
#include <cstdint>
#include <vector>

#include "ui/display_scale.h"
#include "ui/font_style.h"

namespace pelvar::layout {

enum class Kind {
  kTabControl, kLabel, kButton, kOption, kCheckBox, kMaskedEdit, kTextBox,
  kDriveList, kDirList, kFileList, kListBox,
  kNumberBox,  // digits only
  kProgressBar,
};

enum Flag : unsigned {
  kCentred = 1,
  kWrap = 2,         // the text wraps at the box's width
  kTransparent = 4,
  kAutoSize = 8,     // the box is sized to the text
};

inline constexpr int kOnWindow = -1;       // tab: on the window itself
inline constexpr int kNoTabStop = -1;      // tabIndex: not visited by Tab
// A colour as 0x00bbggrr; this one is "the system's colour".
inline constexpr std::uint32_t kSystemColour = 0xFFFFFFFFu;
constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

// The designed units: twips, 15 to the pixel at 96 DPI.
inline constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return (twips + 7) / kTwipsPerPixel; }

// SSTab1's place and size on the window; places on a tab are measured from it.
inline constexpr int kTabLeft = 240;
inline constexpr int kTabTop = 120;
inline constexpr int kTabWidth = 5700;
inline constexpr int kTabHeight = 4575;
// The window's designed size, taken as its client area: the buttons below the
// tabs end at 5295 twips.
inline constexpr int kFormWidth = 6135;
inline constexpr int kFormHeight = 5400;

struct Row {
  int id;
  const char* name;
  Kind kind;
  int tab;            // SSTab1's tab, or kOnWindow
  const char* text;
  int left, top, width, height;  // twips; width 0: sized to the text
  FontStyle font;
  unsigned flags;
  std::uint32_t colour;
  int tabIndex;       // place in the Tab key's order, or kNoTabStop
};

// The fonts the rows ask for.
FontStyle PlainFont();   // MS Sans Serif 8 pt
FontStyle ButtonFont();  // bold MS Sans Serif 9.75 pt

// The rows of the elements on the window itself, and of each tab.
const std::vector<Row>& WindowRows();
const std::vector<Row>& WhenRows();
const std::vector<Row>& WhatRows();
const std::vector<Row>& WhereRows();
const std::vector<Row>& ProgressRows();
const std::vector<Row>& AboutRows();

// The row's box in the window's client pixels at `dpi` (an auto-sized box
// before it is fitted: one pixel wide at 96 DPI and one line high).
scale::PixelRect BoxAt(const Row& row, int dpi);
// The window's client area at `dpi`.
scale::PixelRect ClientAt(int dpi);

}  // namespace pelvar::layout
