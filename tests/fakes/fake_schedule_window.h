#pragma once
// The When tab as the window behaves: the program's own option and weekday
// changes raise their reactions, focus moves post the lost-focus reaction of
// the old control and then the got-focus reaction of the new one, and a
// message box takes the focus while it is up and lets posted reactions run
// (its modal loop), giving the focus back without any reaction.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/job/job_values.h"
#include "engine/base/numbered_error.h"
#include "tests/fakes/scripted_prompter.h"
#include "ui/masked_time_box.h"
#include "ui/schedule_controls.h"

namespace pelvar::fakes {

class FakeScheduleWindow : public ScheduleView {
 public:
  enum class Control {
    kNone, kMaskEdBox1, kMaskEdBox2, kOptionButton1, kOptionButton2, kOptionButton3,
    kWeekday, kDrive1, kMessageBox,
  };

  // The message box of the window: takes the focus and runs the modal loop.
  class ModalPrompter : public Prompter {
   public:
    explicit ModalPrompter(FakeScheduleWindow& w) : w_(w) {}
    Answer Show(const std::string& text, Icon icon, Buttons buttons, const std::string& title) override {
      Control saved = w_.focus;
      w_.focus = Control::kMessageBox;
      w_.Pump();
      Answer a = w_.prompter.Show(text, icon, buttons, title);
      w_.focus = saved;
      return a;
    }
   private:
    FakeScheduleWindow& w_;
  };

  ScriptedPrompter prompter;
  ModalPrompter modal{*this};
  JobValues values;
  ScheduleControls controls{*this, values, modal};
  MaskedTimeBox box1, box2;
  // Designed defaults: Always at and Daily selected, no weekday ticked.
  bool option[4] = {false, true, false, true};
  bool weekday[8] = {};
  bool saveLog = true;
  bool incremental = false;
  Control focus = Control::kNone;
  std::deque<std::function<void()>> posted;
  int fieldFocusCalls = 0;
  // When set, reading the text of this box fails with this number.
  std::optional<TimeBox> failingBox;
  int failingNumber = kDeviceIO;
  // Set when posted reactions kept coming (the boxes sending the focus back and forth).
  bool runaway = false;

  // --- what the user does ---
  void ClickInto(Control c) { MoveFocus(c); Pump(); }
  void ClickOption(ScheduleOption o) {
    MoveFocus(OptionControl(o));
    SelectOption(o, true);
    Pump();
  }
  void ClickWeekday(int i) {
    MoveFocus(Control::kWeekday);
    SetWeekdayTicked(i, !weekday[i]);
    Pump();
  }
  // Keys into the focused box: '\b' Backspace, '\x7f' Delete, others typed.
  void Keys(const std::string& keys) {
    MaskedTimeBox* box = FocusedBox();
    if (!box) return;
    for (char k : keys) {
      if (k == '\b') box->Backspace();
      else if (k == '\x7f') box->Delete();
      else box->Type(k);
    }
  }
  void Pump() {
    for (int n = 0; !posted.empty(); ++n) {
      if (n > 100) { runaway = true; posted.clear(); return; }
      auto event = std::move(posted.front());
      posted.pop_front();
      event();
    }
  }
  int TickedCount() const {
    int n = 0;
    for (int i = 1; i <= 7; ++i) n += weekday[i];
    return n;
  }

  // --- ScheduleView ---
  void SelectOption(ScheduleOption o, bool selected) override {
    int i = static_cast<int>(o);
    if (option[i] == selected) return;
    option[i] = selected;
    if (!selected) return;
    if (o == ScheduleOption::kAlwaysAt) option[2] = false;
    if (o == ScheduleOption::kOrEach) option[1] = false;
    switch (o) {
      case ScheduleOption::kAlwaysAt: controls.OnAlwaysAtSelected(); break;
      case ScheduleOption::kOrEach: controls.OnOrEachSelected(); break;
      case ScheduleOption::kDaily: controls.OnDailySelected(); break;
    }
  }
  bool IsOptionSelected(ScheduleOption o) const override { return option[static_cast<int>(o)]; }
  void FocusTimeBox(TimeBox b) override { MoveFocus(BoxControl(b)); }
  bool HasFocus(TimeBox b) const override { return focus == BoxControl(b); }
  void FieldFocus() override {
    ++fieldFocusCalls;
    if (MaskedTimeBox* box = FocusedBox()) box->SelectAll();
  }
  std::string TimeBoxText(TimeBox b) const override {
    if (failingBox == b) throw NumberedError(failingNumber);
    return b == TimeBox::kStartTime ? box1.Text() : box2.Text();
  }
  void SetWeekdayTicked(int i, bool ticked) override {
    if (weekday[i] == ticked) return;
    weekday[i] = ticked;
    controls.OnWeekdayChanged();
  }
  bool IsWeekdayTicked(int i) const override { return weekday[i]; }
  void SetTimeBoxText(TimeBox b, const std::string& text) override {
    (b == TimeBox::kStartTime ? box1 : box2).SetText(text);
  }
  bool SaveLog() const override { return saveLog; }
  void SetSaveLog(bool ticked) override { saveLog = ticked; }
  bool Incremental() const override { return incremental; }
  void SetIncremental(bool ticked) override { incremental = ticked; }

 private:
  static Control BoxControl(TimeBox b) {
    return b == TimeBox::kStartTime ? Control::kMaskEdBox1 : Control::kMaskEdBox2;
  }
  static Control OptionControl(ScheduleOption o) {
    switch (o) {
      case ScheduleOption::kAlwaysAt: return Control::kOptionButton1;
      case ScheduleOption::kOrEach: return Control::kOptionButton2;
      default: return Control::kOptionButton3;
    }
  }
  MaskedTimeBox* FocusedBox() {
    if (focus == Control::kMaskEdBox1) return &box1;
    if (focus == Control::kMaskEdBox2) return &box2;
    return nullptr;
  }
  void MoveFocus(Control to) {
    if (focus == to) return;
    Control from = focus;
    focus = to;
    if (from == Control::kMaskEdBox1) posted.push_back([this] { controls.OnStartTimeFocusLost(); });
    if (from == Control::kMaskEdBox2) posted.push_back([this] { controls.OnIntervalFocusLost(); });
    if (to == Control::kMaskEdBox1) posted.push_back([this] { controls.OnStartTimeFocus(); });
    if (to == Control::kMaskEdBox2) posted.push_back([this] { controls.OnIntervalFocus(); });
  }
};

}  // namespace pelvar::fakes
