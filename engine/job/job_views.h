#pragma once
// The job as the window's controls hold it, one view per tab: the schedule
// (When), the selection (What) and the destination (Where). The window
// implements them over its real controls; setting a control runs that
// control's usual reaction, as the user's change would.
#include <string>
#include <vector>

namespace pelvar {

// The two masked time boxes of the When tab.
enum class TimeBox {
  kStartTime,  // MaskEdBox1
  kInterval,   // MaskEdBox2
};

// The schedule options. AlwaysAt and OrEach are one group: selecting one
// deselects the other. Daily is a group of its own.
enum class ScheduleOption {
  kAlwaysAt = 1,  // OptionButton1
  kOrEach = 2,    // OptionButton2
  kDaily = 3,     // OptionButton3
};

// The When tab: the schedule and the run's two switches.
//  - SelectOption(o, true) on an option that was not selected selects it
//    (AlwaysAt/OrEach deselect each other) and then runs its reaction before
//    returning. Deselecting, or selecting a selected option, runs nothing.
//  - SetWeekdayTicked(i, t) that changes box i deselects Daily (the box's
//    reaction).
//  - FocusTimeBox moves the focus; the boxes' focus reactions follow as for
//    any focus move.
class ScheduleView {
 public:
  virtual ~ScheduleView() = default;

  // The text as the box holds it ("07:30", "__:__" when empty). Setting text
  // that does not fit the mask "##:##" throws the box's NumberedError (380)
  // and leaves the box unchanged.
  virtual std::string TimeBoxText(TimeBox box) const = 0;
  virtual void SetTimeBoxText(TimeBox box, const std::string& text) = 0;
  virtual void FocusTimeBox(TimeBox box) = 0;
  virtual bool HasFocus(TimeBox box) const = 0;
  // FieldFocus: selects the whole text of the focused time box.
  virtual void FieldFocus() = 0;

  virtual bool IsOptionSelected(ScheduleOption option) const = 0;
  virtual void SelectOption(ScheduleOption option, bool selected) = 0;

  // CheckBox2(weekday), weekday 1 (Sunday) to 7 (Saturday).
  virtual bool IsWeekdayTicked(int weekday) const = 0;
  virtual void SetWeekdayTicked(int weekday, bool ticked) = 0;

  virtual bool SaveLog() const = 0;  // CheckBox1
  virtual void SetSaveLog(bool ticked) = 0;
  virtual bool Incremental() const = 0;  // CheckBox4
  virtual void SetIncremental(bool ticked) = 0;
};

struct ListItem {
  std::string text;
  bool selected = false;
};

// The What tab: the directory list Dir1, the file list File1 and the sorted
// selection list List1.
class SelectionView {
 public:
  virtual ~SelectionView() = default;

  // Dir1's path, as the list shows it ("C:\" or "C:\Docs").
  virtual std::string DirPath() const = 0;

  // File1's items (names, not paths) in list order with their selection.
  virtual std::vector<ListItem> FileItems() const = 0;
  // Index of File1's current item, -1 when there is none.
  virtual int CurrentFileIndex() const = 0;

  // List1's entries in list order with their selection.
  virtual std::vector<ListItem> Entries() const = 0;
  // Adds an entry; the sorted list control puts it in its place (no
  // duplicate test).
  virtual void AddEntry(const std::string& entry) = 0;
  virtual void RemoveEntry(int index) = 0;
};

// The Where tab: the destination box Text1 and the lists Drive2 and Dir2.
class DestinationView {
 public:
  virtual ~DestinationView() = default;

  // Dir2 := path; throws NumberedError (68, 76, ...) when the list refuses it.
  // Dir2's reaction puts the path into Text1 and the destination value.
  virtual void SetDestinationDirList(const std::string& path) = 0;
  // Drive2 := text (a drive such as "D:"); throws NumberedError when refused.
  virtual void SetDestinationDrive(const std::string& text) = 0;
  virtual std::string DestinationText() const = 0;
  virtual void SetDestinationText(const std::string& text) = 0;
  // Gives the focus to Text1; its focus reaction follows as usual.
  virtual void FocusDestination() = 0;

  // --- Kept copies: "Keep replaced copies for [30] days" ---
  // The days as the box holds them, 0 to 3650.
  virtual int KeepDays() const = 0;
  virtual void SetKeepDays(int days) = 0;
  // --- end of kept copies ---
};

// The three job views together, as the settings and the live job read them.
struct JobViews {
  ScheduleView& schedule;
  SelectionView& selection;
  DestinationView& destination;
};

// The entries' texts in list order.
std::vector<std::string> EntryTexts(const SelectionView& view);

}  // namespace pelvar
