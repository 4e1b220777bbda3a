/*
 * Checks a finished window by asking its controls, through Win32 calls, for their boxes, fonts and
 * texts and comparing the answers with the layout rows. Each check takes the `Placed` list, which
 * pairs a row with its control, and returns its findings as text. The checks only read, while
 * ShowLongestProgressTexts changes what the form shows; call it before CaptionsThatDoNotFit if the
 * long texts are to be measured. BoxIn puts boxes into the form's client pixels, so that controls
 * with different parents can be compared.
 */
#include "tests/win32/window_measure_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <sstream>

namespace pelvar::testing {
namespace {

using layout::Kind;
using layout::Placed;

std::string Show(const RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
  return out.str();
}

HFONT FontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)); }

// The text's size in `font`: one line, or wrapped at `width`.
SIZE TextSize(HWND control, HFONT font, const std::string& text, int width, bool wrap, bool prefix) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  RECT need{0, 0, width, 0};
  // DT_CALCRECT draws nothing and only resizes `need`. Wrapped text grows downwards within
  // `width`, but a single word wider than that widens the rectangle and so becomes a finding. With
  // `prefix` an '&' marks a shortcut and takes no room; without it the '&' is measured like other
  // characters.
  UINT format = DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE) | (prefix ? 0 : DT_NOPREFIX);
  DrawTextA(dc, text.c_str(), -1, &need, format);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{need.right, need.bottom};
}

std::string WindowTextOf(HWND control) {
  // Longer text is cut to 511 characters and the final zero; a failed call leaves the empty
  // string.
  char text[512] = "";
  GetWindowTextA(control, text, sizeof text);
  return text;
}

struct Room {
  int width, height;
};

// Adds a finding when `need` is larger than `room` either way.
void Fit(std::vector<std::string>& findings, const std::string& what, SIZE need, Room room) {
  if (need.cx <= room.width && need.cy <= room.height) return;
  std::ostringstream out;
  out << what << ": needs " << need.cx << " x " << need.cy << ", has " << room.width << " x " << room.height;
  findings.push_back(out.str());
}

bool SeenTogether(const layout::Row& a, const layout::Row& b) {
  // A control on the window itself is in view with every tab, so it is paired with the controls of
  // all of them.
  return a.tab == b.tab || a.tab == layout::kOnWindow || b.tab == layout::kOnWindow;
}

bool Intersect(const RECT& a, const RECT& b) {
  RECT both;
  // Right and bottom edges are exclusive, so boxes that only touch do not intersect.
  return IntersectRect(&both, &a, &b) != FALSE;
}

}  // namespace

RECT BoxIn(HWND form, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  // A count of 2 maps the RECT as two points, its corners; null stands for screen coordinates.
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::vector<std::string> CaptionsThatDoNotFit(const std::vector<Placed>& placed, int dpi) {
  std::vector<std::string> findings;
  // A check box's or option's caption starts right of its glyph; a button's
  // keeps off its border: both at 96 DPI, scaled.
  const int glyphAndGap = scale::Pixels(18, dpi);
  // At 144 DPI the 18, 8 and 4 become 27, 12 and 6. The button's amounts are taken off once, so
  // they cover both sides together.
  const int buttonX = scale::Pixels(8, dpi), buttonY = scale::Pixels(4, dpi);
  for (const Placed& p : placed) {
    const layout::Row& row = *p.row;
    HWND control = p.control->Handle();
    HFONT font = FontOf(control);
    RECT client;
    GetClientRect(control, &client);
    const Room room{client.right, client.bottom};
    const std::string text = WindowTextOf(control);
    const bool wrap = (row.flags & layout::kWrap) != 0;
    const std::string name = row.name;
    switch (row.kind) {
      case Kind::kButton:
        Fit(findings, name + " \"" + text + "\"", TextSize(control, font, text, 0, false, true),
            Room{room.width - buttonX, room.height - buttonY});
        break;
      case Kind::kOption:
      case Kind::kCheckBox: {
        if (text.empty()) break;
        const int width = room.width - glyphAndGap;
        Fit(findings, name + " \"" + text + "\"", TextSize(control, font, text, width, wrap, true),
            Room{width, room.height});
        break;
      }
      case Kind::kLabel:
        // The progress labels start with a single blank, which counts as no text yet.
        if (text.empty() || text == " ") break;
        Fit(findings, name + " \"" + text + "\"", TextSize(control, font, text, room.width, wrap, false), room);
        break;
      case Kind::kMaskedEdit: {
        // The text area the box sets, inside its client area.
        RECT area{};
        SendMessageA(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        // Underscores and digits differ in width in a proportional font, so each sample is
        // measured, whatever the box holds now.
        for (const char* shown : {"__:__", "00:00", "23:59"}) {
          Fit(findings, name + " \"" + shown + "\"", TextSize(control, font, shown, 0, false, false),
              Room{area.right - area.left, room.height});
        }
        break;
      }
      case Kind::kTextBox:
        // A short fixed path is measured, not the box's content, so this mostly tests whether a
        // line is high enough.
        Fit(findings, name + " \"C:\\\"", TextSize(control, font, "C:\\", 0, false, false), room);
        break;
      case Kind::kNumberBox:
        Fit(findings, name + " \"3650\"", TextSize(control, font, "3650", 0, false, false), room);
        break;
      case Kind::kTabControl: {
        const int count = static_cast<int>(SendMessageA(control, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
          char caption[64] = "";
          TCITEMA item{};
          item.mask = TCIF_TEXT;
          item.pszText = caption;
          item.cchTextMax = sizeof caption;
          SendMessageA(control, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
          RECT r{};
          SendMessageA(control, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
          // Six design pixels of the tab's width are kept free of text, 9 at 144 DPI.
          Fit(findings, name + " tab \"" + caption + "\"", TextSize(control, font, caption, 0, false, true),
              Room{r.right - r.left - scale::Pixels(6, dpi), r.bottom - r.top});
        }
        break;
      }
      case Kind::kDirList:
      case Kind::kFileList:
      case Kind::kListBox:
      case Kind::kProgressBar:
        break;
      case Kind::kDriveList: {
        const UINT message = row.kind == Kind::kDriveList ? CB_GETITEMHEIGHT : LB_GETITEMHEIGHT;
        // Index 0 asks for the height of a row in the drop-down list, not of the closed box.
        const int itemHeight = static_cast<int>(SendMessageA(control, message, 0, 0));
        Fit(findings, name + " item", TextSize(control, font, "Program Files (x86)", 0, false, false),
            Room{room.width, itemHeight});
        break;
      }
    }
  }
  return findings;
}

void ShowLongestProgressTexts(Form1& form) {
  form.ShowTab(3);
  const std::string folder = "C:\\Users\\Margarethe\\Documents\\Projekte 2026\\Jahresabschluss\\";
  form.SetProgressLabel(10, "Copying now");
  // A path of two lines, as the label is made for.
  form.SetProgressLabel(11, folder + "Bilanz (Entwurf 3).xlsx");
  form.SetProgressLabel(12, "to");
  form.SetProgressLabel(13, "E:\\Sicherung\\Jahresabschluss 2026\\Bilanz (Entwurf 3) (2).xlsx");
  form.SetProgressLabel(14, "Copied 40000 files, 20,480.00 Mb, from 14:05 to 16:07 of 12/15/2026.");
  RunProgressShown shown;
  // Half of the scale, to agree with the 50 % in `tipLine`.
  shown.bar = RunProgressShown::kProgressScale / 2;
  shown.line = "40,000 of 40,000 files, 20,480.0 of 20,480.0 Mb";
  shown.timeLeft = "Less than a minute left";
  shown.tipLine = "Backing up: 50 %, less than a minute left";
  form.ShowRunProgress(shown);
  form.ShowStandingTrouble("The backup of 07:30 did not copy 1200 files (the first: " + folder +
                           "Bilanz.xlsx, in use by another program). The log lists them.");
}

std::vector<std::string> Overlaps(HWND form, const std::vector<Placed>& placed) {
  std::vector<std::string> findings;
  for (size_t i = 0; i < placed.size(); ++i) {
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const layout::Row& a = *placed[i].row;
      const layout::Row& b = *placed[j].row;
      // The tab control is left out because the controls of its tabs lie inside it.
      if (!SeenTogether(a, b) || a.kind == Kind::kTabControl || b.kind == Kind::kTabControl) continue;
      const RECT boxA = BoxIn(form, placed[i].control->Handle());
      const RECT boxB = BoxIn(form, placed[j].control->Handle());
      if (!Intersect(boxA, boxB)) continue;
      const RECT designA = layout::PixelBox(a), designB = layout::PixelBox(b);
      // An auto-sized row's design box is not its final size, so it cannot excuse an overlap and
      // the pair is reported. For other pairs a design overlap is accepted whatever its extent:
      // CheckBox3 ends at 1455 twips and Command4 starts at 1320, nine pixels shared at 96 DPI.
      if (!(a.flags & layout::kAutoSize) && !(b.flags & layout::kAutoSize) && Intersect(designA, designB))
        continue;  // lying over each other by design
      findings.push_back(std::string(a.name) + " " + Show(boxA) + " overlaps " + b.name + " " + Show(boxB));
    }
  }
  return findings;
}

std::vector<std::string> OutsideTheWindow(HWND form, const std::vector<Placed>& placed) {
  std::vector<std::string> findings;
  RECT client;
  GetClientRect(form, &client);
  // Found in a pass of its own, as the tab control may come later in the list than the controls it
  // holds.
  RECT tabs{};
  for (const Placed& p : placed)
    if (p.row->kind == Kind::kTabControl) tabs = BoxIn(form, p.control->Handle());
  for (const Placed& p : placed) {
    // A drive list's window is its closed box; the drop-down is a window of its own.
    const RECT box = BoxIn(form, p.control->Handle());
    const RECT& within = p.row->tab == layout::kOnWindow ? client : tabs;
    if (box.left < within.left || box.top < within.top || box.right > within.right || box.bottom > within.bottom)
      findings.push_back(std::string(p.row->name) + " " + Show(box) + " leaves " + Show(within));
  }
  return findings;
}

std::vector<std::string> NotAtTheirRows(HWND form, const std::vector<Placed>& placed, int dpi) {
  std::vector<std::string> findings;
  for (const Placed& p : placed) {
    const layout::Row& row = *p.row;
    HWND control = p.control->Handle();
    const RECT want = layout::PixelBox(row, dpi);
    const RECT got = BoxIn(form, control);
    bool at = true;
    if (row.flags & layout::kAutoSize) {
      // An auto-sized row with a width is checked by its middle. Sums of edges avoid halving: a
      // row from 100 to 200 and a box from 90 to 209 give 300 and 299, and a difference of up to 2
      // means a middle at most one pixel off. Without a width the left edge must match exactly.
      at = got.top == want.top && (row.width ? std::abs((got.left + got.right) - (want.left + want.right)) <= 2
                                             : got.left == want.left);
    } else {
      // A wrapped label may grow downwards to its text's lines.
      const bool grows = row.kind == Kind::kLabel && (row.flags & layout::kWrap);
      at = got.left == want.left && got.top == want.top && got.right == want.right &&
           (row.kind == Kind::kDriveList || got.bottom == want.bottom || (grows && got.bottom > want.bottom));
    }
    if (!at) findings.push_back(std::string(row.name) + " is at " + Show(got) + ", its row at " + Show(want));
    // Handles are compared, not font properties, so this relies on win32::Font giving the same
    // handle for the same style and DPI.
    if (FontOf(control) != win32::Font(row.font, dpi)) findings.push_back(std::string(row.name) + ": another font");
  }
  return findings;
}

}  // namespace pelvar::testing
