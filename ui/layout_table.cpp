/*
 * Holds the window's design as tables of rows, one for the window itself and one for each tab,
 * with positions and sizes in twips. A table is built on the first call of its function and handed
 * out by reference, so pointers to its rows stay valid while the program runs. A tab's rows count
 * from the tab control's corner; BoxAt adds that corner and scales the box to pixels, and ClientAt
 * scales the window's client area in the same way.
 */
#include "ui/layout_table.h"

#include "ui/control_ids.h"
#include "ui/control_names.h"

namespace pelvar::layout {
namespace {

// An auto-sized label starts one pixel wide and one line high.
constexpr int kAutoWidth = 15;
// At 96 DPI 15 twips are one pixel, so this is 13 pixels. BoxAt uses these two values only where a
// row's own width or height is 0.
constexpr int kAutoHeight = 195;

FontStyle ProgressFont() {
  FontStyle font;
  font.points = 9.75;
  return font;
}

// Short enough for the label at 24 points.
constexpr const char* kMaker = "Pelvar 2026";
constexpr const char* kWebsiteText =
    "Pleae visit our website for more products at www.example.com";

// Shown under the destination box only while it is so.
constexpr const char* kOwnFolderNoteText =
    "This folder is part of the selection; its own files are left out of every backup.";

// "MS Sans Serif" is a bitmap face: at these sizes it is stretched and
// drawn without italics, so the two large labels take a scalable one.
constexpr const char* kLargeLabelFace = "Tahoma";

// At 96 DPI the 24 points of Label15 are 32 pixels and the 13.5 of Label16 are 18.
FontStyle LargeLabelFont(double points, bool bold, bool italic) {
  FontStyle font;
  font.face = kLargeLabelFace;
  font.points = points;
  font.bold = bold;
  font.italic = italic;
  return font;
}

}  // namespace

// Takes FontStyle's defaults as they are; changing those also changes the face of the progress and
// button fonts.
FontStyle PlainFont() { return FontStyle{}; }

FontStyle ButtonFont() {
  FontStyle font;
  font.points = 9.75;
  font.bold = true;
  return font;
}

// The elements directly on the window.
const std::vector<Row>& WindowRows() {
  // The last number of a row is its place in the Tab order. It is one sequence over all the
  // tables, 0 to 31 without repeats, so a new control needs a number that no other table uses. It
  // does not follow the order of the rows: the tab control comes last here but has 0.
  static const std::vector<Row> rows = {
      {ids::kCommand3, "Command3", Kind::kButton, kOnWindow, "&Save and minimize", 480, 4800, 2175, 495, ButtonFont(), 0, kSystemColour, 24},
      {ids::kCommand2, "Command2", Kind::kButton, kOnWindow, "&Quit", 4920, 4800, 735, 495, ButtonFont(), 0, kSystemColour, 23},
      {ids::kSSTab1, "SSTab1", Kind::kTabControl, kOnWindow, "", kTabLeft, kTabTop, kTabWidth, kTabHeight, PlainFont(), 0, kSystemColour, 0},
  };
  return rows;
}

// In stacking order: each time box lies over the option beside it.
const std::vector<Row>& WhenRows() {
  // The earlier row lies on top. MaskEdBox1 starts at 1845 twips while OptionButton1 runs to 1560
  // + 405 = 1965, so they share 120 twips, 8 pixels at 96 DPI; with the rows swapped the option
  // would cover the box's left end. The weekday boxes are listed from Monday, but their ids count
  // from Sunday as 1, so CheckBox2(1) comes last.
  static const std::vector<Row> rows = {
      {ids::Label(3), "Label3", Kind::kLabel, kTabWhen, "Backup when...", 240, 480, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::Label(5), "Label5", Kind::kLabel, kTabWhen, "Always at:", 720, 975, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::kMaskEdBox1, "MaskEdBox1", Kind::kMaskedEdit, kTabWhen, "", 1845, 930, 615, 285, PlainFont(), 0, kSystemColour, 4},
      {ids::kOptionButton1, "OptionButton1", Kind::kOption, kTabWhen, "", 1560, 900, 405, 345, PlainFont(), 0, kSystemColour, 22},
      {ids::Label(8), "Label8", Kind::kLabel, kTabWhen, "hours:minutes", 2640, 975, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::Label(4), "Label4", Kind::kLabel, kTabWhen, "Or each:", 825, 1335, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::kMaskEdBox2, "MaskEdBox2", Kind::kMaskedEdit, kTabWhen, "", 1845, 1290, 615, 285, PlainFont(), 0, kSystemColour, 5},
      {ids::kOptionButton2, "OptionButton2", Kind::kOption, kTabWhen, "", 1560, 1260, 405, 345, PlainFont(), 0, kSystemColour, 13},
      {ids::Label(7), "Label7", Kind::kLabel, kTabWhen, "hours:minutes", 2640, 1335, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::Label(9), "Label9", Kind::kLabel, kTabWhen, "(interval initiated from now, or when the application starts)", 1560, 1620, 2580, 390, PlainFont(), kCentred | kWrap, kSystemColour, kNoTabStop},
      {ids::Label(6), "Label6", Kind::kLabel, kTabWhen, "When:", 960, 2175, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::kOptionButton3, "OptionButton3", Kind::kOption, kTabWhen, "Daily", 1560, 2100, 750, 345, PlainFont(), 0, kSystemColour, 21},
      {ids::CheckBox2(2), "CheckBox2(2)", Kind::kCheckBox, kTabWhen, "Monday", 1560, 2460, 975, 345, PlainFont(), 0, kSystemColour, 20},
      {ids::CheckBox2(3), "CheckBox2(3)", Kind::kCheckBox, kTabWhen, "Tuesday", 2880, 2460, 1020, 345, PlainFont(), 0, kSystemColour, 19},
      {ids::CheckBox2(4), "CheckBox2(4)", Kind::kCheckBox, kTabWhen, "Wednesday", 4080, 2460, 1260, 345, PlainFont(), 0, kSystemColour, 18},
      {ids::CheckBox2(5), "CheckBox2(5)", Kind::kCheckBox, kTabWhen, "Thursday", 1560, 2820, 1065, 345, PlainFont(), 0, kSystemColour, 17},
      {ids::CheckBox2(6), "CheckBox2(6)", Kind::kCheckBox, kTabWhen, "Friday", 2880, 2820, 825, 345, PlainFont(), 0, kSystemColour, 16},
      {ids::CheckBox2(7), "CheckBox2(7)", Kind::kCheckBox, kTabWhen, "Saturday", 4080, 2820, 1035, 345, PlainFont(), 0, kSystemColour, 15},
      {ids::CheckBox2(1), "CheckBox2(1)", Kind::kCheckBox, kTabWhen, "Sunday", 1560, 3180, 945, 345, PlainFont(), 0, kSystemColour, 14},
      {ids::kCheckBox1, "CheckBox1", Kind::kCheckBox, kTabWhen, "Save log file", 360, 3540, 1275, 345, PlainFont(), 0, kSystemColour, 12},
      {ids::kCheckBox4, "CheckBox4", Kind::kCheckBox, kTabWhen, "Incremental backup", 360, 3960, 2055, 375, PlainFont(), 0, kSystemColour, 10},
      {ids::kCommand6, "Command6", Kind::kButton, kTabWhen, "&Backup Now", 3600, 3720, 1455, 615, ButtonFont(), 0, kSystemColour, 29},
  };
  return rows;
}

// In stacking order: the buttons lie over the check box beside them.
const std::vector<Row>& WhatRows() {
  // CheckBox3 runs to 240 + 1215 = 1455 twips and Command4 starts at 1320, so the button must come
  // earlier in the list to stay uncovered. The check box's 495 twips, 33 pixels at 96 DPI, leave
  // its wrapped caption room for two lines.
  static const std::vector<Row> rows = {
      {ids::Label(1), "Label1", Kind::kLabel, kTabWhat, "Files / Directories to be copied:", 1440, 480, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::kList1, "List1", Kind::kListBox, kTabWhat, "", 120, 720, 5415, 1230, PlainFont(), 0, kSystemColour, 8},
      {ids::kDrive1, "Drive1", Kind::kDriveList, kTabWhat, "", 120, 2040, 2775, 315, PlainFont(), 0, kSystemColour, 6},
      {ids::kDir1, "Dir1", Kind::kDirList, kTabWhat, "", 120, 2460, 2775, 1215, PlainFont(), 0, kSystemColour, 7},
      {ids::kFile1, "File1", Kind::kFileList, kTabWhat, "", 3000, 2040, 2535, 1650, PlainFont(), 0, kSystemColour, 9},
      {ids::kCommand4, "Command4", Kind::kButton, kTabWhat, "+Directory", 1320, 3840, 1215, 495, ButtonFont(), 0, kSystemColour, 28},
      {ids::kCommand5, "Command5", Kind::kButton, kTabWhat, "+Files(s)", 2760, 3840, 1215, 495, ButtonFont(), 0, kSystemColour, 27},
      {ids::kCommand1, "Command1", Kind::kButton, kTabWhat, "&Exclude", 4200, 3840, 1215, 495, ButtonFont(), 0, kSystemColour, 26},
      {ids::kCheckBox3, "CheckBox3", Kind::kCheckBox, kTabWhat, "Include Subdirs", 240, 3825, 1215, 495, PlainFont(), kWrap, kSystemColour, 11},
  };
  return rows;
}

const std::vector<Row>& WhereRows() {
  // The note fills a tight gap: Text1 ends at 720 + 285 = 1005, the note runs from 1035 to 1425,
  // and Drive2 starts at 1440, so a third line of text would reach the drive list. KeepDaysLabel
  // sizes itself and has 2280 - 360 = 1920 twips, 128 pixels at 96 DPI, before the number box
  // begins; a longer caption may need the box and its unit moved right.
  static const std::vector<Row> rows = {
      {ids::Label(2), "Label2", Kind::kLabel, kTabWhere, "Destination directory to save backup to:", 1320, 480, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::kText1, "Text1", Kind::kTextBox, kTabWhere, "", 360, 720, 4935, 285, PlainFont(), 0, kSystemColour, 1},
      {ids::kOwnFolderNote, "OwnFolderNote", Kind::kLabel, kTabWhere, kOwnFolderNoteText, 360, 1035, 4935, 390, PlainFont(), kWrap, kSystemColour, kNoTabStop},
      {ids::kDrive2, "Drive2", Kind::kDriveList, kTabWhere, "", 1320, 1440, 2895, 315, PlainFont(), 0, kSystemColour, 3},
      {ids::kDir2, "Dir2", Kind::kDirList, kTabWhere, "", 1320, 1800, 2895, 1800, PlainFont(), 0, kSystemColour, 2},
      // Kept copies: "Keep replaced copies for [30] days".
      {ids::kKeepDaysLabel, "KeepDaysLabel", Kind::kLabel, kTabWhere, "Keep replaced copies for", 360, 3735, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::kKeepDaysBox, "KeepDaysBox", Kind::kNumberBox, kTabWhere, "", 2280, 3690, 540, 285, PlainFont(), 0, kSystemColour, 30},
      {ids::kKeepDaysUnit, "KeepDaysUnit", Kind::kLabel, kTabWhere, "days", 2925, 3735, 0, 0, PlainFont(), kAutoSize, kSystemColour, kNoTabStop},
      {ids::kRestoreFiles, "RestoreFiles", Kind::kButton, kTabWhere, "&Restore files...", 360, 4080, 1935, 375, ButtonFont(), 0, kSystemColour, 31},
  };
  return rows;
}

const std::vector<Row>& ProgressRows() {
  // Label10 to Label14 touch, each starting where the one above ends: 420 + 240 = 660, 660 + 480 =
  // 1140, and so on to 2460. The bar then ends at 2730, the two lines fill 2790 to 3270, Label17
  // fills 3330 to 3930 and the button starts at 3990. Making a row taller therefore means moving
  // the rows below it.
  static const std::vector<Row> rows = {
      // The labels sit closer than designed, and "View &Log File" is as
      // tall as the window's buttons: the bar, its two lines and a whole
      // Label17 fit below Label14.
      {ids::Label(10), "Label10", Kind::kLabel, kTabProgress, " ", 120, 420, 5400, 240, ProgressFont(), kCentred, kSystemColour, kNoTabStop},
      {ids::Label(11), "Label11", Kind::kLabel, kTabProgress, " ", 120, 660, 5400, 480, ProgressFont(), kCentred | kWrap, kSystemColour, kNoTabStop},
      {ids::Label(12), "Label12", Kind::kLabel, kTabProgress, " ", 120, 1140, 5400, 240, ProgressFont(), kCentred, kSystemColour, kNoTabStop},
      {ids::Label(13), "Label13", Kind::kLabel, kTabProgress, " ", 120, 1380, 5400, 480, ProgressFont(), kCentred | kWrap, kSystemColour, kNoTabStop},
      {ids::Label(14), "Label14", Kind::kLabel, kTabProgress, " ", 120, 1860, 5400, 600, ProgressFont(), kCentred | kWrap, kSystemColour, kNoTabStop},
      {ids::kRunProgressBar, "RunProgressBar", Kind::kProgressBar, kTabProgress, "", 360, 2520, 4920, 210, PlainFont(), 0, kSystemColour, kNoTabStop},
      {ids::kRunProgressLine, "RunProgressLine", Kind::kLabel, kTabProgress, "", 120, 2790, 5400, 240, PlainFont(), kCentred, kSystemColour, kNoTabStop},
      {ids::kRunTimeLeft, "RunTimeLeft", Kind::kLabel, kTabProgress, "", 120, 3030, 5400, 240, PlainFont(), kCentred, kSystemColour, kNoTabStop},
      {ids::kLabel17, "Label17", Kind::kLabel, kTabProgress, "", 120, 3330, 5400, 600, PlainFont(), kCentred | kWrap, kSystemColour, kNoTabStop},
      {ids::kCommand7, "Command7", Kind::kButton, kTabProgress, "View &Log File", 2040, 3990, 1815, 495, ButtonFont(), 0, kSystemColour, 25},
  };
  return rows;
}

const std::vector<Row>& AboutRows() {
  // Label15 has both a width and kAutoSize: its 5460 twips, 364 pixels at 96 DPI, are the span it
  // is centred in, not its final width. Label16 has a fixed width and wraps inside it.
  static const std::vector<Row> rows = {
      {ids::Label(15), "Label15", Kind::kLabel, kTabAbout, kMaker, 0, 1080, 5460, 555, LargeLabelFont(24, true, false), kCentred | kTransparent | kAutoSize, Rgb(255, 255, 0), kNoTabStop},
      {ids::Label(16), "Label16", Kind::kLabel, kTabAbout, kWebsiteText, 840, 2040, 3855, 1215, LargeLabelFont(13.5, false, true), kCentred | kWrap | kTransparent, Rgb(255, 0, 0), kNoTabStop},
  };
  return rows;
}

scale::PixelRect BoxAt(const Row& row, int dpi) {
  const int originX = row.tab == kOnWindow ? 0 : kTabLeft;
  const int originY = row.tab == kOnWindow ? 0 : kTabTop;
  const int width = row.width ? row.width : kAutoWidth;
  const int height = row.height ? row.height : kAutoHeight;
  // Origin and offset are added in twips, before rounding. At 144 DPI, 10 twips to the pixel, 15 +
  // 15 give 3 pixels, while rounding each part first would give 2 + 2 = 4. At 96 DPI Command2
  // comes out as (328,320)-(377,353), its right edge being (4920 + 735) / 15.
  return scale::TwipsBox(originX + row.left, originY + row.top, width, height, dpi);
}

// Starts at 0,0 like the boxes on the window, and leaves out the title bar and borders.
scale::PixelRect ClientAt(int dpi) { return scale::TwipsBox(0, 0, kFormWidth, kFormHeight, dpi); }

}  // namespace pelvar::layout
