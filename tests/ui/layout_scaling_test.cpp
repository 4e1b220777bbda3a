// The layout table at the display scales from 100 % to 200 %: the pixels at
// 96 DPI are the designed ones, and at every DPI the boxes keep how they lie
// to each other (apart, touching, overlapping) and stay inside the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/display_scale.h"
#include "ui/layout_table.h"

namespace pelvar {
namespace {

using layout::Row;
using scale::PixelRect;

constexpr int kDpis[] = {96, 120, 144, 168, 192};

TEST(DisplayScale, RoundsToTheNearestPixel) {
  struct Case {
    int twips, dpi, pixels;
  };
  for (const Case& c : {Case{1440, 96, 96}, Case{15, 96, 1}, Case{7, 96, 0}, Case{8, 96, 1},
                        Case{6135, 96, 409}, Case{6135, 120, 511}, Case{6135, 144, 614},
                        Case{6135, 168, 716}, Case{6135, 192, 818}, Case{5400, 144, 540},
                        Case{10, 144, 1}, Case{-8, 96, -1}}) {
    EXPECT_EQ(scale::TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
  }
  struct PixelCase {
    int designed, dpi, pixels;
  };
  for (const PixelCase& c : {PixelCase{1, 96, 1}, PixelCase{1, 120, 1}, PixelCase{1, 144, 2},
                             PixelCase{16, 120, 20}, PixelCase{16, 144, 24}, PixelCase{16, 192, 32},
                             PixelCase{3, 120, 4}, PixelCase{0, 192, 0}, PixelCase{1, 48, 1}}) {
    EXPECT_EQ(scale::Pixels(c.designed, c.dpi), c.pixels) << c.designed << " px at " << c.dpi;
  }
  struct FontCase {
    double points;
    int dpi, height;
  };
  for (const FontCase& c : {FontCase{8, 96, -11}, FontCase{9.75, 96, -13}, FontCase{24, 96, -32},
                            FontCase{13.5, 96, -18}, FontCase{8, 120, -13}, FontCase{8, 144, -16},
                            FontCase{9.75, 144, -20}, FontCase{8, 192, -21}, FontCase{24, 192, -64}}) {
    EXPECT_EQ(scale::FontHeight(c.points, c.dpi), c.height) << c.points << " pt at " << c.dpi;
  }
}

// Boxes that touch in the design touch at every DPI, whatever their twips:
// the shared edge is scaled once.
TEST(DisplayScale, TouchingBoxesStillTouch) {
  struct Pair {
    int first, width, second;  // twips on one axis; the second starts where the first ends
  };
  for (int dpi : kDpis) {
    for (int start = 0; start < 40; ++start) {
      for (const Pair& p : {Pair{start, 107, start + 107}, Pair{start * 7, 13, start * 7 + 13},
                            Pair{start, 1, start + 1}}) {
        const PixelRect a = scale::TwipsBox(p.first, 0, p.width, 100, dpi);
        const PixelRect b = scale::TwipsBox(p.second, 0, 50, 100, dpi);
        EXPECT_EQ(a.right, b.left) << p.first << "+" << p.width << " at " << dpi;
      }
    }
  }
}

std::vector<const Row*> AllRows() {
  std::vector<const Row*> all;
  for (const std::vector<Row>* rows :
       {&layout::WindowRows(), &layout::WhenRows(), &layout::WhatRows(), &layout::WhereRows(),
        &layout::ProgressRows(), &layout::AboutRows()}) {
    for (const Row& row : *rows) all.push_back(&row);
  }
  return all;
}

// The rule the window was built with at 96 DPI: place and size each rounded
// on their own, 15 twips to the pixel, places on a tab measured from SSTab1.
TEST(LayoutScaling, At96DpiEveryBoxIsTheDesignedOne) {
  const std::vector<const Row*> rows = AllRows();
  ASSERT_EQ(rows.size(), 55u);
  for (const Row* row : rows) {
    SCOPED_TRACE(row->name);
    const int originX = row->tab == layout::kOnWindow ? 0 : layout::kTabLeft;
    const int originY = row->tab == layout::kOnWindow ? 0 : layout::kTabTop;
    const int x = layout::Px(originX + row->left), y = layout::Px(originY + row->top);
    const int w = layout::Px(row->width ? row->width : 15), h = layout::Px(row->height ? row->height : 195);
    const PixelRect box = layout::BoxAt(*row, 96);
    EXPECT_EQ(box.left, x);
    EXPECT_EQ(box.top, y);
    EXPECT_EQ(box.Width(), w);
    EXPECT_EQ(box.Height(), h);
  }
  const PixelRect client = layout::ClientAt(96);
  EXPECT_EQ(client.Width(), 409);
  EXPECT_EQ(client.Height(), 360);
}

enum class Relation { kApart, kTouching, kOverlapping };

// The gap between two boxes on each axis: above 0 apart, 0 touching, below 0 overlapping.
Relation RelationOf(const PixelRect& a, const PixelRect& b) {
  const int gapX = std::max(a.left, b.left) - std::min(a.right, b.right);
  const int gapY = std::max(a.top, b.top) - std::min(a.bottom, b.bottom);
  const int gap = std::max(gapX, gapY);
  return gap > 0 ? Relation::kApart : gap == 0 ? Relation::kTouching : Relation::kOverlapping;
}

const char* Name(Relation r) {
  switch (r) {
    case Relation::kApart: return "apart";
    case Relation::kTouching: return "touching";
    case Relation::kOverlapping: return "overlapping";
  }
  return "?";
}

// Two rows can be seen together: on the same tab, or one of them on the window.
bool SeenTogether(const Row& a, const Row& b) {
  return a.tab == b.tab || a.tab == layout::kOnWindow || b.tab == layout::kOnWindow;
}

TEST(LayoutScaling, BoxesKeepHowTheyLieToEachOtherAtEveryScale) {
  const std::vector<const Row*> rows = AllRows();
  int pairs = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = i + 1; j < rows.size(); ++j) {
      const Row& a = *rows[i];
      const Row& b = *rows[j];
      if (!SeenTogether(a, b)) continue;
      ++pairs;
      const Relation designed = RelationOf(layout::BoxAt(a, 96), layout::BoxAt(b, 96));
      for (int dpi : kDpis) {
        const Relation scaled = RelationOf(layout::BoxAt(a, dpi), layout::BoxAt(b, dpi));
        EXPECT_EQ(scaled, designed) << a.name << " and " << b.name << " are " << Name(designed)
                                    << " at 96 DPI but " << Name(scaled) << " at " << dpi;
      }
    }
  }
  EXPECT_GT(pairs, 400) << "the pairs compared";
}

TEST(LayoutScaling, EveryBoxStaysInsideTheWindowAndItsTab) {
  for (int dpi : kDpis) {
    const PixelRect client = layout::ClientAt(dpi);
    const PixelRect tabs = layout::BoxAt(layout::WindowRows().back(), dpi);
    ASSERT_STREQ(layout::WindowRows().back().name, "SSTab1");
    for (const Row* row : AllRows()) {
      SCOPED_TRACE(std::string(row->name) + " at " + std::to_string(dpi));
      const PixelRect box = layout::BoxAt(*row, dpi);
      const PixelRect& within = row->tab == layout::kOnWindow ? client : tabs;
      EXPECT_GE(box.left, within.left);
      EXPECT_GE(box.top, within.top);
      EXPECT_LE(box.right, within.right);
      EXPECT_LE(box.bottom, within.bottom);
      EXPECT_GT(box.Width(), 0);
      EXPECT_GT(box.Height(), 0);
    }
  }
}

// Each box grows with the DPI as its twips say, to within the rounding of its two edges.
TEST(LayoutScaling, SizesFollowTheDpi) {
  for (int dpi : kDpis) {
    for (const Row* row : AllRows()) {
      if (!row->width) continue;
      const PixelRect box = layout::BoxAt(*row, dpi);
      const double width = row->width * dpi / 1440.0, height = row->height * dpi / 1440.0;
      EXPECT_NEAR(box.Width(), width, 1.0) << row->name << " at " << dpi;
      EXPECT_NEAR(box.Height(), height, 1.0) << row->name << " at " << dpi;
    }
  }
}

}  // namespace
}  // namespace pelvar
