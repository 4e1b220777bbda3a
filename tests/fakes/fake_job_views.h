#pragma once
// The window's job views with their designed defaults and the reactions the
// engine relies on: ticking or unticking a weekday deselects Daily, the time
// boxes refuse text that does not fit the mask "##:##", and the destination
// lists put their path into Text1 and the destination value.
#include <map>
#include <string>
#include <vector>

#include "engine/job/job_values.h"
#include "engine/job/job_views.h"
#include "tests/fakes/fake_selection_view.h"

namespace pelvar::fakes {

// The masked box's refusal of a text that does not fit its mask.
inline constexpr int kInvalidPropertyValue = 380;

class FakeJobViews : public ScheduleView, public DestinationView {
 public:
  explicit FakeJobViews(JobValues& values) : values_(values) {}

  JobViews Views() { return JobViews{*this, selection, *this}; }

  // When
  std::string startTime = "__:__";
  std::string interval = "__:__";
  bool alwaysAt = true;
  bool orEach = false;
  bool daily = true;
  bool weekdays[8] = {};
  bool saveLog = true;
  bool incremental = false;
  TimeBox focused = TimeBox::kStartTime;
  // What
  FakeSelectionView selection;
  // Where
  std::string dir2 = "C:\\";
  std::string drive2 = "c:";
  std::string text1;

  // Assignments to Dir2 / Drive2 of these texts fail with the number.
  std::map<std::string, int> refuseDir, refuseDrive;
  // Every assignment the engine made, as "Dir2 C:\x", "Drive2 C:", "Text1 ...".
  std::vector<std::string> log;

  void SelectAlwaysAt() { alwaysAt = true, orEach = false; }
  void SelectOrEach() { alwaysAt = false, orEach = true; }

  // ScheduleView
  std::string TimeBoxText(TimeBox box) const override {
    return box == TimeBox::kStartTime ? startTime : interval;
  }
  void SetTimeBoxText(TimeBox box, const std::string& text) override;
  void FocusTimeBox(TimeBox box) override { focused = box; }
  bool HasFocus(TimeBox box) const override { return focused == box; }
  void FieldFocus() override {}
  bool IsOptionSelected(ScheduleOption option) const override;
  void SelectOption(ScheduleOption option, bool selected) override;
  bool IsWeekdayTicked(int weekday) const override { return weekdays[weekday]; }
  void SetWeekdayTicked(int weekday, bool ticked) override;
  bool SaveLog() const override { return saveLog; }
  void SetSaveLog(bool ticked) override { saveLog = ticked; }
  bool Incremental() const override { return incremental; }
  void SetIncremental(bool ticked) override { incremental = ticked; }

  // DestinationView
  void SetDestinationDirList(const std::string& path) override;
  void SetDestinationDrive(const std::string& text) override;
  std::string DestinationText() const override { return text1; }
  void SetDestinationText(const std::string& text) override;
  void FocusDestination() override { log.push_back("Focus Text1"); }
  // Kept copies.
  int keepDays = 30;
  int KeepDays() const override { return keepDays; }
  void SetKeepDays(int days) override { keepDays = days; }

 private:
  static std::string Masked(const std::string& text);
  JobValues& values_;
};

}  // namespace pelvar::fakes
