// Form1's When tab as the schedule reactions see it.
#include "ui/win32/form1_win32.h"

namespace pelvar {

void Form1::WireScheduleReactions() {
  schedule_ = std::make_unique<ScheduleControls>(*this, values_, services_.prompter);
  // The boxes report a lost focus once the focus has moved on; the got-focus
  // reaction is posted too, so that the two come in the order they happened.
  maskEdBox1_.onFocus = [this] { PostFocusReaction(TimeBox::kStartTime); };
  maskEdBox1_.onFocusLost = [this] {
    if (FocusMovedOnFrom(maskEdBox1_.Handle())) schedule_->OnStartTimeFocusLost();
  };
  maskEdBox2_.onFocus = [this] { PostFocusReaction(TimeBox::kInterval); };
  maskEdBox2_.onFocusLost = [this] {
    if (FocusMovedOnFrom(maskEdBox2_.Handle())) schedule_->OnIntervalFocusLost();
  };
  optionButton1_.onSelected = [this] { schedule_->OnAlwaysAtSelected(); };
  optionButton2_.onSelected = [this] { schedule_->OnOrEachSelected(); };
  optionButton3_.onSelected = [this] { schedule_->OnDailySelected(); };
  for (int weekday = 1; weekday <= 7; ++weekday)
    checkBox2_[weekday].onChange = [this] { schedule_->OnWeekdayChanged(); };
}

// Focus given back on activation (after a message box, another program or
// the tray) is no move and raises no reaction.
void Form1::PostFocusReaction(TimeBox box) {
  if (restoringFocus_) return;
  PostMessageA(hwnd_, kFocusReactionMessage, static_cast<WPARAM>(box), 0);
}

void Form1::OnFocusReaction(WPARAM box) {
  if (static_cast<TimeBox>(box) == TimeBox::kStartTime)
    schedule_->OnStartTimeFocus();
  else
    schedule_->OnIntervalFocus();
}

// True when the focus now rests on another control of this window. A message
// box or another program taking it, the window itself holding it while
// minimized, or the focus coming back to the box (a restore from the tray) is
// no leaving of the box, and its check waits for a real one.
bool Form1::FocusMovedOnFrom(HWND box) const {
  HWND focus = GetFocus();
  return focus && focus != box && focus != hwnd_ && IsChild(hwnd_, focus);
}

void Form1::SelectOption(ScheduleOption option, bool selected) {
  switch (option) {
    case ScheduleOption::kAlwaysAt: optionButton1_.SetSelected(selected); break;
    case ScheduleOption::kOrEach: optionButton2_.SetSelected(selected); break;
    case ScheduleOption::kDaily: optionButton3_.SetSelected(selected); break;
  }
}

bool Form1::IsOptionSelected(ScheduleOption option) const {
  switch (option) {
    case ScheduleOption::kAlwaysAt: return optionButton1_.Selected();
    case ScheduleOption::kOrEach: return optionButton2_.Selected();
    case ScheduleOption::kDaily: return optionButton3_.Selected();
  }
  return false;
}

void Form1::FocusTimeBox(TimeBox box) {
  (box == TimeBox::kStartTime ? maskEdBox1_ : maskEdBox2_).Focus();
}

bool Form1::HasFocus(TimeBox box) const {
  return (box == TimeBox::kStartTime ? maskEdBox1_ : maskEdBox2_).HasFocus();
}

// Selects the whole text of the focused field, so that typing replaces it.
void Form1::FieldFocus() {
  if (maskEdBox1_.HasFocus()) maskEdBox1_.SelectAll();
  else if (maskEdBox2_.HasFocus()) maskEdBox2_.SelectAll();
  else if (text1_.HasFocus()) text1_.SelectAll();
}

std::string Form1::TimeBoxText(TimeBox box) const {
  return (box == TimeBox::kStartTime ? maskEdBox1_ : maskEdBox2_).Text();
}

bool Form1::IsWeekdayTicked(int weekday) const {
  return weekday >= 1 && weekday <= 7 && checkBox2_[weekday].Checked();
}

void Form1::SetWeekdayTicked(int index, bool ticked) {
  if (index >= 1 && index <= 7) checkBox2_[index].SetChecked(ticked);
}

}  // namespace pelvar
