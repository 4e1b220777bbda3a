#pragma once
// The window's job controls, as the settings load and save, the scheduler and
// the live job read and set them. The window implements this over its real
// controls; setting a control runs that control's usual change reaction.
#include <string>
#include <vector>

namespace pelvar {

class JobControls {
 public:
  virtual ~JobControls() = default;

  // MaskEdBox1, the start time. The text as the box holds it ("07:30",
  // "__:__" when empty). Setting text that does not fit the mask "##:##"
  // throws the box's NumberedError and leaves the box unchanged.
  virtual std::string StartTimeText() = 0;
  virtual void SetStartTimeText(const std::string& text) = 0;
  // MaskEdBox2, the interval; the same rules.
  virtual std::string IntervalText() = 0;
  virtual void SetIntervalText(const std::string& text) = 0;

  virtual bool AlwaysAtSelected() = 0;  // OptionButton1
  virtual bool OrEachSelected() = 0;    // OptionButton2
  virtual bool DailySelected() = 0;     // OptionButton3

  // CheckBox2(index), index 1 (Sunday) to 7 (Saturday). Ticking or unticking
  // a box deselects Daily, as the box's own reaction.
  virtual bool WeekdayTicked(int index) = 0;
  virtual void SetWeekdayTicked(int index, bool ticked) = 0;

  virtual bool SaveLog() = 0;  // CheckBox1
  virtual void SetSaveLog(bool ticked) = 0;
  virtual bool Incremental() = 0;  // CheckBox4
  virtual void SetIncremental(bool ticked) = 0;

  // Dir2 := path; throws NumberedError (68, 76, ...) when the list refuses it.
  virtual void SetDestinationDirList(const std::string& path) = 0;
  // Drive2 := text (a drive such as "D:"); throws NumberedError when refused.
  virtual void SetDestinationDrive(const std::string& text) = 0;
  // Text1, the destination box.
  virtual std::string DestinationText() = 0;
  virtual void SetDestinationText(const std::string& text) = 0;

  // List1: the selection entries in list order; adding lets the sorted list
  // place the entry (no duplicate test).
  virtual std::vector<std::string> SelectionEntries() = 0;
  virtual void AddSelectionEntry(const std::string& entry) = 0;
};

}  // namespace pelvar
