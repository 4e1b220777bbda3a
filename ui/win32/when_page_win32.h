#pragma once
// The When tab: start time and interval with their options, the day choice,
// the two switches of a run and "&Backup Now". Its reactions are the schedule
// controls' (ui/schedule_controls.h).
#include "engine/job/job_values.h"
#include "engine/job/job_views.h"
#include "engine/base/platform.h"
#include "ui/schedule_controls.h"
#include "ui/win32/focus_path_win32.h"
#include "ui/win32/page_win32.h"

namespace pelvar {

class WhenPage : public Page, public ScheduleView {
 public:
  WhenPage(JobValues& values, Prompter& prompter, FocusPath& focus);

  void Create(HWND parent, win32::TabControl& tabs);
  win32::PowerButton& BackupNowButton() { return command6_; }

  // ScheduleView
  std::string TimeBoxText(TimeBox box) const override;
  void SetTimeBoxText(TimeBox box, const std::string& text) override;
  // Shows the When tab first: a box given the focus back is never a hidden one.
  void FocusTimeBox(TimeBox box) override;
  bool HasFocus(TimeBox box) const override;
  void FieldFocus() override;
  bool IsOptionSelected(ScheduleOption option) const override;
  void SelectOption(ScheduleOption option, bool selected) override;
  bool IsWeekdayTicked(int weekday) const override;
  void SetWeekdayTicked(int weekday, bool ticked) override;
  bool SaveLog() const override;
  void SetSaveLog(bool ticked) override;
  bool Incremental() const override;
  void SetIncremental(bool ticked) override;

 private:
  win32::MaskedEdit& Box(TimeBox box) { return box == TimeBox::kStartTime ? maskEdBox1_ : maskEdBox2_; }
  const win32::MaskedEdit& Box(TimeBox box) const {
    return box == TimeBox::kStartTime ? maskEdBox1_ : maskEdBox2_;
  }
  template <typename Self>
  static auto& OptionOf(Self& self, ScheduleOption option);
  void WireReactions();

  FocusPath& focus_;
  ScheduleControls schedule_;
  win32::Label label3_, label5_, label8_, label4_, label7_, label9_, label6_;
  win32::OptionButton optionButton1_, optionButton2_, optionButton3_;
  win32::OptionGroup groupA_;  // OptionButton1 and OptionButton2
  win32::MaskedEdit maskEdBox1_, maskEdBox2_;
  win32::CheckBox checkBox2_[8];  // index 1 (Sunday) .. 7 (Saturday)
  win32::CheckBox checkBox1_, checkBox4_;
  win32::PowerButton command6_;
};

}  // namespace pelvar
