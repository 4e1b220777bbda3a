// Form1's elements at their designed places and sizes. The designed units
// are twips, 15 to the pixel; places inside a tab are relative to SSTab1.
// Focusable controls are created in the Tab key's order.
#include <algorithm>

#include "ui/win32/control_ids.h"
#include "ui/win32/form1_win32.h"

namespace pelvar {
namespace {

// Rounds to the nearest pixel for values from zero up: 22 twips give 29 / 15 = 1, and 23 give 30 /
// 15 = 2.
constexpr int Px(int twips) { return (twips + 7) / 15; }

// SSTab1's place on the window, in twips.
constexpr int kTabLeft = 240;
constexpr int kTabTop = 120;

// Pixels, relative to the window's client area.
struct Box {
  int x, y, w, h;
};
// A place inside a tab.
constexpr Box OnTabBox(int left, int top, int width, int height) {
  // The tab's origin is added because the controls are children of the window, not of SSTab1. It
  // is added before rounding, so a place is rounded once. Left 360 and top 720 give (240 + 360) /
  // 15 = 40 and (120 + 720) / 15 = 56.
  return {Px(kTabLeft + left), Px(kTabTop + top), Px(width), Px(height)};
}

// Short enough for the label at 24 points.
constexpr const char* kMaker = "Pelvar 2026";
constexpr const char* kWebsiteText =
    "Pleae visit our website for more products at www.example.com";

// The values are tab positions and must keep the order in which CreateControls adds the captions.
enum TabIndex { kWhen = 0, kWhat = 1, kWhere = 2, kProgress = 3, kAbout = 4 };

}  // namespace

// Call it after the control's Create, since the handle is read at once. A control not passed here
// belongs to no tab.
void Form1::OnTab(int tab, win32::Control& control) {
  sstab1_.AddPageControl(tab, control.Handle());
}

// Needs hwnd_ to exist. SSTab1 and its tabs come first, because every later OnTab call files a
// control under one of them.
void Form1::CreateControls() {
  sstab1_.Create(hwnd_, ids::kSSTab1, Px(kTabLeft), Px(kTabTop), Px(5700), Px(4575));
  for (const char* caption : {"When", "What", "Where", "Progress", "About"}) sstab1_.AddTab(caption);
  sstab1_.SetCurrentTab(kWhen);

  // The focusable controls, in the Tab key's order.
  Box b = OnTabBox(360, 720, 4935, 285);
  text1_.Create(hwnd_, ids::kText1, b.x, b.y, b.w, b.h);
  OnTab(kWhere, text1_);
  b = OnTabBox(1320, 1680, 2895, 2565);
  dir2_.Create(hwnd_, ids::kDir2, b.x, b.y, b.w, b.h);
  OnTab(kWhere, dir2_);
  b = OnTabBox(1320, 1200, 2895, 315);
  drive2_.Create(hwnd_, ids::kDrive2, b.x, b.y, b.w, b.h);
  OnTab(kWhere, drive2_);

  b = OnTabBox(1845, 930, 615, 285);
  maskEdBox1_.Create(hwnd_, ids::kMaskEdBox1, b.x, b.y, b.w, b.h);
  OnTab(kWhen, maskEdBox1_);
  b = OnTabBox(1845, 1290, 615, 285);
  maskEdBox2_.Create(hwnd_, ids::kMaskEdBox2, b.x, b.y, b.w, b.h);
  OnTab(kWhen, maskEdBox2_);

  b = OnTabBox(120, 2040, 2775, 315);
  drive1_.Create(hwnd_, ids::kDrive1, b.x, b.y, b.w, b.h);
  OnTab(kWhat, drive1_);
  b = OnTabBox(120, 2460, 2775, 1215);
  dir1_.Create(hwnd_, ids::kDir1, b.x, b.y, b.w, b.h);
  OnTab(kWhat, dir1_);
  b = OnTabBox(120, 720, 5415, 1230);
  list1_.Create(hwnd_, ids::kList1, b.x, b.y, b.w, b.h);
  OnTab(kWhat, list1_);
  b = OnTabBox(3000, 2040, 2535, 1650);
  file1_.Create(hwnd_, ids::kFile1, b.x, b.y, b.w, b.h);
  OnTab(kWhat, file1_);

  b = OnTabBox(360, 3960, 2055, 375);
  checkBox4_.Create(hwnd_, ids::kCheckBox4, b.x, b.y, b.w, b.h, "Incremental backup");
  OnTab(kWhen, checkBox4_);
  b = OnTabBox(240, 3825, 1215, 495);
  checkBox3_.Create(hwnd_, ids::kCheckBox3, b.x, b.y, b.w, b.h, "Include Subdirs");
  OnTab(kWhat, checkBox3_);
  b = OnTabBox(360, 3540, 1275, 345);
  checkBox1_.Create(hwnd_, ids::kCheckBox1, b.x, b.y, b.w, b.h, "Save log file");
  OnTab(kWhen, checkBox1_);
  b = OnTabBox(1560, 1260, 405, 345);
  // No caption of its own: label4_, "Or each:", stands to its left.
  optionButton2_.Create(hwnd_, ids::kOptionButton2, b.x, b.y, b.w, b.h);
  OnTab(kWhen, optionButton2_);

  // index is both the place in checkBox2_ and the source of the control's id, with 1 for Sunday up
  // to 7 for Saturday. Places are in twips inside the tab.
  struct Weekday {
    int index;
    const char* caption;
    int left, top, width;
  };
  // The rows stand in order of creation, not of the week; sorting them would change the order in
  // which the boxes are created.
  static const Weekday kWeekdays[] = {
      {1, "Sunday", 1560, 3180, 945},    {7, "Saturday", 4080, 2820, 1035},
      {6, "Friday", 2880, 2820, 825},    {5, "Thursday", 1560, 2820, 1065},
      {4, "Wednesday", 4080, 2460, 1260}, {3, "Tuesday", 2880, 2460, 1020},
      {2, "Monday", 1560, 2460, 975},
  };
  for (const Weekday& day : kWeekdays) {
    // Sunday, for example, lands at x = (240 + 1560) / 15 = 120 and y = (120 + 3180) / 15 = 220,
    // 63 pixels wide and 23 high.
    b = OnTabBox(day.left, day.top, day.width, 345);
    checkBox2_[day.index].Create(hwnd_, ids::CheckBox2(day.index), b.x, b.y, b.w, b.h,
                                 day.caption);
    OnTab(kWhen, checkBox2_[day.index]);
  }

  b = OnTabBox(1560, 2100, 750, 345);
  optionButton3_.Create(hwnd_, ids::kOptionButton3, b.x, b.y, b.w, b.h, "Daily");
  OnTab(kWhen, optionButton3_);
  b = OnTabBox(1560, 900, 405, 345);
  optionButton1_.Create(hwnd_, ids::kOptionButton1, b.x, b.y, b.w, b.h);
  OnTab(kWhen, optionButton1_);

  // This button and the next are placed on the window itself and are not given to OnTab, so they
  // stay in view on every tab. SSTab1 ends at pixel 8 + 305 = 313, and they begin at 320.
  command2_.Create(hwnd_, ids::kCommand2, Px(4920), Px(4800), Px(735), Px(495), "&Quit");
  command3_.Create(hwnd_, ids::kCommand3, Px(480), Px(4800), Px(2175), Px(495),
                   "&Save and minimize");
  b = OnTabBox(2040, 3840, 1815, 615);
  command7_.Create(hwnd_, ids::kCommand7, b.x, b.y, b.w, b.h, "View &Log File");
  OnTab(kProgress, command7_);
  b = OnTabBox(4200, 3840, 1215, 495);
  command1_.Create(hwnd_, ids::kCommand1, b.x, b.y, b.w, b.h, "&Exclude");
  OnTab(kWhat, command1_);
  b = OnTabBox(2760, 3840, 1215, 495);
  command5_.Create(hwnd_, ids::kCommand5, b.x, b.y, b.w, b.h, "+Files(s)");
  OnTab(kWhat, command5_);
  b = OnTabBox(1320, 3840, 1215, 495);
  command4_.Create(hwnd_, ids::kCommand4, b.x, b.y, b.w, b.h, "+Directory");
  OnTab(kWhat, command4_);
  b = OnTabBox(3600, 3720, 1455, 615);
  command6_.Create(hwnd_, ids::kCommand6, b.x, b.y, b.w, b.h, "&Backup Now");
  OnTab(kWhen, command6_);

  // The designed defaults.
  groupA_.Add(optionButton1_);
  // Only these two share a group. optionButton3_ stays outside it, so "Daily" can be selected
  // together with "Always at", as the defaults below do.
  groupA_.Add(optionButton2_);
  optionButton1_.SetSelected(true);
  optionButton3_.SetSelected(true);
  checkBox1_.SetChecked(true);
  checkBox3_.SetChecked(true);

  CreateWhenTab();
  CreateWhatTab();
  CreateWhereTab();
  CreateProgressTab();
  CreateAboutTab();
}

// A width of 0 asks for a label sized to its text, which starts from a box 1 pixel wide; a height
// of 0 means 195 twips, 13 pixels. Labels that need wrapping, centring or a font are created
// directly instead.
void Form1::CreateLabel(win32::Label& label, int id, int tab, const char* text, int left,
                        int top, int width, int height) {
  win32::LabelStyle style;
  style.auto_size = width == 0;
  const Box b = OnTabBox(left, top, width ? width : 15, height ? height : 195);
  label.Create(hwnd_, id, b.x, b.y, b.w, b.h, text, style);
  OnTab(tab, label);
}

void Form1::CreateWhenTab() {
  CreateLabel(label3_, ids::Label(3), kWhen, "Backup when...", 240, 480);
  CreateLabel(label5_, ids::Label(5), kWhen, "Always at:", 720, 975);
  CreateLabel(label8_, ids::Label(8), kWhen, "hours:minutes", 2640, 975);
  CreateLabel(label4_, ids::Label(4), kWhen, "Or each:", 825, 1335);
  CreateLabel(label7_, ids::Label(7), kWhen, "hours:minutes", 2640, 1335);
  win32::LabelStyle wrapped;
  wrapped.centred = true;
  wrapped.word_wrap = true;
  // 172 by 26 pixels, a fixed box in which the long text wraps.
  const Box b = OnTabBox(1560, 1620, 2580, 390);
  label9_.Create(hwnd_, ids::Label(9), b.x, b.y, b.w, b.h,
                 "(interval initiated from now, or when the application starts)", wrapped);
  OnTab(kWhen, label9_);
  CreateLabel(label6_, ids::Label(6), kWhen, "When:", 960, 2175);
}

void Form1::CreateWhatTab() {
  CreateLabel(label1_, ids::Label(1), kWhat, "Files / Directories to be copied:", 1440, 480);
}

void Form1::CreateWhereTab() {
  CreateLabel(label2_, ids::Label(2), kWhere, "Destination directory to save backup to:", 1320,
              480);
}

void Form1::CreateProgressTab() {
  // Twips inside the tab; left and width are the same for all the rows.
  struct Place {
    int top, height;
    bool wrap;
  };
  // One row for each progress label, from the top down. The wrapped rows are 32 or 40 pixels high
  // and the others 16, and each ends above the next: the first at 960, the second starting at
  // 1200.
  static const Place kPlaces[5] = {
      {720, 240, false}, {1200, 480, true}, {1800, 240, false}, {2280, 480, true},
      {2880, 600, true}};
  win32::LabelStyle style;
  style.font.points = 9.75;
  style.centred = true;
  for (int i = 0; i < 5; ++i) {
    // The style is shared by the whole loop, so the flag must be set for every row, or a wrapped
    // row would pass it on to the next.
    style.word_wrap = kPlaces[i].wrap;
    const Box b = OnTabBox(120, kPlaces[i].top, 5400, kPlaces[i].height);
    // The ids run from Label(10) to Label(14), next to the About tab's 15 and 16.
    progress_[i].Create(hwnd_, ids::Label(10 + i), b.x, b.y, b.w, b.h, " ", style);
    OnTab(kProgress, progress_[i]);
  }
}

void Form1::CreateAboutTab() {
  win32::LabelStyle maker;
  maker.font.points = 24;
  maker.font.bold = true;
  maker.colour = RGB(255, 255, 0);
  maker.centred = true;
  maker.transparent = true;
  maker.auto_size = true;
  Box b = OnTabBox(0, 1080, 5460, 555);
  label15_.Create(hwnd_, ids::Label(15), b.x, b.y, b.w, b.h, kMaker, maker);
  // Sized to its text, and kept centred on its designed place.
  RECT fitted;
  // These are screen coordinates, but only the differences are used below, so they need no mapping
  // to the window.
  GetWindowRect(label15_.Handle(), &fitted);
  // Never wider than the tab's page, should the font be wider than designed.
  const int width = std::min<int>(fitted.right - fitted.left, Px(5700) - 8);
  // The designed box starts at 16 and is 364 wide, so the centre is 198.
  const int centre = b.x + b.w / 2;
  // Keeps 4 pixels free at the tab's left edge. A label at the full limit of 372 would start at
  // 198 - 186 = 12; it is moved to 20 and ends at 392, 4 short of the tab's right edge at 396.
  const int left = std::max(Px(kTabLeft) + 4, centre - width / 2);
  label15_.Move(left, b.y, width, fitted.bottom - fitted.top);
  OnTab(kAbout, label15_);

  // A fresh style, so that the maker's auto_size does not carry over: this text wraps inside its
  // designed box.
  win32::LabelStyle website;
  website.font.points = 13.5;
  website.font.italic = true;
  website.colour = RGB(255, 0, 0);
  website.centred = true;
  website.word_wrap = true;
  website.transparent = true;
  b = OnTabBox(840, 2040, 3855, 1215);
  label16_.Create(hwnd_, ids::Label(16), b.x, b.y, b.w, b.h, kWebsiteText, website);
  OnTab(kAbout, label16_);
}

}  // namespace pelvar
