/*
 * Builds the page with the schedule's settings and passes its events on to schedule_, which in
 * turn reads and sets the controls through the accessors below. The page itself decides nothing
 * about times: it maps a TimeBox, a ScheduleOption or a weekday number to its control. Create
 * makes the controls, then sets the defaults, and connects the reactions last.
 */
#include "ui/win32/when_page_win32.h"

#include "ui/control_names.h"
#include "ui/win32/control_ids.h"

namespace pelvar {

WhenPage::WhenPage(JobValues& values, Prompter& prompter, FocusPath& focus)
    : Page(layout::WhenRows()), focus_(focus), schedule_(*this, values, prompter) {}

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
  // Weekdays run from 1 to 7 throughout this page, and the number is used as the index into
  // checkBox2_ without a shift.
  for (int weekday = 1; weekday <= 7; ++weekday) Add(ids::CheckBox2(weekday), checkBox2_[weekday]);
  Add(ids::kCheckBox1, checkBox1_);
  Add(ids::kCheckBox4, checkBox4_);
  Add(ids::kCommand6, command6_);
  EndCreate();

  // The designed defaults.
  groupA_.Add(optionButton1_);
  groupA_.Add(optionButton2_);
  optionButton1_.SetSelected(true);
  // This button is not added to groupA_ with the other two, so it starts selected beside
  // optionButton1_.
  optionButton3_.SetSelected(true);
  checkBox1_.SetChecked(true);
  // Connected after the defaults, so that setting those does not call into schedule_ before the
  // page is ready.
  WireReactions();
}

void WhenPage::WireReactions() {
  // Both time boxes report focus by way of focus_, which is given the reaction to run rather than
  // schedule_ being called directly.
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
  // All seven boxes share one reaction that does not say which day changed; the ticks can be read
  // with IsWeekdayTicked.
  for (int weekday = 1; weekday <= 7; ++weekday)
    checkBox2_[weekday].onChange = [this] { schedule_.OnWeekdayChanged(); };
}

std::string WhenPage::TimeBoxText(TimeBox box) const { return Box(box).Text(); }

void WhenPage::SetTimeBoxText(TimeBox box, const std::string& text) { Box(box).SetText(text); }

void WhenPage::FocusTimeBox(TimeBox box) {
  // The tab comes to the front first, so that the box is in view when it takes the focus.
  tabs_->SetCurrentTab(kTabWhen);
  Box(box).Focus();
}

bool WhenPage::HasFocus(TimeBox box) const { return Box(box).HasFocus(); }

// Selects the whole text of the focused box, so that typing replaces it.
void WhenPage::FieldFocus() {
  if (maskEdBox1_.HasFocus()) maskEdBox1_.SelectAll();
  else if (maskEdBox2_.HasFocus()) maskEdBox2_.SelectAll();
}

// Self is the page, const or not, so one switch serves both reading and setting. The return type
// is deduced, which is why this stands before its callers and why the three buttons must share a
// type. kDaily leaves the switch and gets optionButton3_, as would a value outside the
// enumeration.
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
  // The range is tested before the array is touched: 0 or 8 reads as not ticked.
  return weekday >= 1 && weekday <= 7 && checkBox2_[weekday].Checked();
}

void WhenPage::SetWeekdayTicked(int weekday, bool ticked) {
  // A number outside 1 to 7 is ignored without an error.
  if (weekday >= 1 && weekday <= 7) checkBox2_[weekday].SetChecked(ticked);
}

bool WhenPage::SaveLog() const { return checkBox1_.Checked(); }
void WhenPage::SetSaveLog(bool ticked) { checkBox1_.SetChecked(ticked); }
bool WhenPage::Incremental() const { return checkBox4_.Checked(); }
void WhenPage::SetIncremental(bool ticked) { checkBox4_.SetChecked(ticked); }

}  // namespace pelvar
