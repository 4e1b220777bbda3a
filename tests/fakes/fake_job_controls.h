#pragma once
// The window's job controls with their designed defaults and the reactions
// the engine relies on: ticking or unticking a weekday deselects Daily, the
// time boxes refuse text that does not fit the mask "##:##", and the
// destination lists put their path into Text1 and the destination value.
#include <map>
#include <string>
#include <vector>

#include "engine/job_controls.h"
#include "engine/job_values.h"

namespace pelvar::fakes {

// The masked box's refusal of a text that does not fit its mask.
inline constexpr int kInvalidPropertyValue = 380;

class FakeJobControls : public JobControls {
 public:
  explicit FakeJobControls(JobValues& values) : values_(values) {}

  std::string startTime = "__:__";
  std::string interval = "__:__";
  bool alwaysAt = true;
  bool orEach = false;
  bool daily = true;
  bool weekdays[8] = {};
  bool saveLog = true;
  bool incremental = false;
  std::string dir2 = "C:\\";
  std::string drive2 = "c:";
  std::string text1;
  std::vector<std::string> entries;  // kept in the list control's order

  // Assignments to Dir2 / Drive2 of these texts fail with the number.
  std::map<std::string, int> refuseDir, refuseDrive;
  // Every assignment the engine made, as "Dir2 C:\x", "Drive2 C:", "Text1 ...".
  std::vector<std::string> log;

  void SelectAlwaysAt() { alwaysAt = true, orEach = false; }
  void SelectOrEach() { alwaysAt = false, orEach = true; }

  std::string StartTimeText() override { return startTime; }
  void SetStartTimeText(const std::string& text) override { startTime = Masked(text); }
  std::string IntervalText() override { return interval; }
  void SetIntervalText(const std::string& text) override { interval = Masked(text); }
  bool AlwaysAtSelected() override { return alwaysAt; }
  bool OrEachSelected() override { return orEach; }
  bool DailySelected() override { return daily; }
  bool WeekdayTicked(int index) override { return weekdays[index]; }
  void SetWeekdayTicked(int index, bool ticked) override;
  bool SaveLog() override { return saveLog; }
  void SetSaveLog(bool ticked) override { saveLog = ticked; }
  bool Incremental() override { return incremental; }
  void SetIncremental(bool ticked) override { incremental = ticked; }
  void SetDestinationDirList(const std::string& path) override;
  void SetDestinationDrive(const std::string& text) override;
  std::string DestinationText() override { return text1; }
  void SetDestinationText(const std::string& text) override;
  std::vector<std::string> SelectionEntries() override { return entries; }
  void AddSelectionEntry(const std::string& entry) override;

 private:
  static std::string Masked(const std::string& text);
  JobValues& values_;
};

}  // namespace pelvar::fakes
