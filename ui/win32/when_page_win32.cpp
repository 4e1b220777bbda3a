#include "ui/win32/when_page_win32.h"

#include "ui/control_names.h"
#include "ui/win32/control_ids.h"

namespace pelvar {
namespace {

using namespace layout;  // the rows name kinds, flags and fonts

// In stacking order: each time box lies over the option beside it.
const std::vector<layout::Row>& WhenRows() {
  static const std::vector<layout::Row> rows = {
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

}  // namespace

WhenPage::WhenPage(JobValues& values, Prompter& prompter, FocusPath& focus)
    : Page(WhenRows()), focus_(focus), schedule_(*this, values, prompter) {}

void WhenPage::Create(HWND parent, win32::TabControl& tabs) {
  BeginCreate(parent, tabs);
  Add(ids::Label(3), label3_);
  Add(ids::Label(5), label5_);
  Add(ids::Label(8), label8_);
  Add(ids::Label(4), label4_);
  Add(ids::Label(7), label7_);
  Add(ids::Label(9), label9_);
  Add(ids::Label(6), label6_);
  Add(ids::kMaskEdBox1, maskEdBox1_);
  Add(ids::kMaskEdBox2, maskEdBox2_);
  Add(ids::kOptionButton1, optionButton1_);
  Add(ids::kOptionButton2, optionButton2_);
  Add(ids::kOptionButton3, optionButton3_);
  for (int weekday = 1; weekday <= 7; ++weekday) Add(ids::CheckBox2(weekday), checkBox2_[weekday]);
  Add(ids::kCheckBox1, checkBox1_);
  Add(ids::kCheckBox4, checkBox4_);
  Add(ids::kCommand6, command6_);
  EndCreate();

  // The designed defaults.
  groupA_.Add(optionButton1_);
  groupA_.Add(optionButton2_);
  optionButton1_.SetSelected(true);
  optionButton3_.SetSelected(true);
  checkBox1_.SetChecked(true);
  WireReactions();
}

void WhenPage::WireReactions() {
  maskEdBox1_.onFocus = [this](HWND) { focus_.Got([this] { schedule_.OnStartTimeFocus(); }); };
  maskEdBox1_.onFocusLost = [this](HWND to) {
    focus_.Lost(maskEdBox1_.Handle(), to, [this] { schedule_.OnStartTimeFocusLost(); });
  };
  maskEdBox2_.onFocus = [this](HWND) { focus_.Got([this] { schedule_.OnIntervalFocus(); }); };
  maskEdBox2_.onFocusLost = [this](HWND to) {
    focus_.Lost(maskEdBox2_.Handle(), to, [this] { schedule_.OnIntervalFocusLost(); });
  };
  optionButton1_.onSelected = [this] { schedule_.OnAlwaysAtSelected(); };
  optionButton2_.onSelected = [this] { schedule_.OnOrEachSelected(); };
  optionButton3_.onSelected = [this] { schedule_.OnDailySelected(); };
  for (int weekday = 1; weekday <= 7; ++weekday)
    checkBox2_[weekday].onChange = [this] { schedule_.OnWeekdayChanged(); };
}

std::string WhenPage::TimeBoxText(TimeBox box) const { return Box(box).Text(); }

void WhenPage::SetTimeBoxText(TimeBox box, const std::string& text) { Box(box).SetText(text); }

void WhenPage::FocusTimeBox(TimeBox box) {
  tabs_->SetCurrentTab(kTabWhen);
  Box(box).Focus();
}

bool WhenPage::HasFocus(TimeBox box) const { return Box(box).HasFocus(); }

// Selects the whole text of the focused box, so that typing replaces it.
void WhenPage::FieldFocus() {
  if (maskEdBox1_.HasFocus()) maskEdBox1_.SelectAll();
  else if (maskEdBox2_.HasFocus()) maskEdBox2_.SelectAll();
}

template <typename Self>
auto& WhenPage::OptionOf(Self& self, ScheduleOption option) {
  switch (option) {
    case ScheduleOption::kAlwaysAt: return self.optionButton1_;
    case ScheduleOption::kOrEach: return self.optionButton2_;
    case ScheduleOption::kDaily: break;
  }
  return self.optionButton3_;
}

bool WhenPage::IsOptionSelected(ScheduleOption option) const { return OptionOf(*this, option).Selected(); }

void WhenPage::SelectOption(ScheduleOption option, bool selected) {
  OptionOf(*this, option).SetSelected(selected);
}

bool WhenPage::IsWeekdayTicked(int weekday) const {
  return weekday >= 1 && weekday <= 7 && checkBox2_[weekday].Checked();
}

void WhenPage::SetWeekdayTicked(int weekday, bool ticked) {
  if (weekday >= 1 && weekday <= 7) checkBox2_[weekday].SetChecked(ticked);
}

bool WhenPage::SaveLog() const { return checkBox1_.Checked(); }
void WhenPage::SetSaveLog(bool ticked) { checkBox1_.SetChecked(ticked); }
bool WhenPage::Incremental() const { return checkBox4_.Checked(); }
void WhenPage::SetIncremental(bool ticked) { checkBox4_.SetChecked(ticked); }

}  // namespace pelvar
