// Form1's job controls, as the settings load and save, the scheduler and the
// save validation read and set them.
#include "ui/win32/form1_win32.h"

namespace pelvar {

// The time boxes' texts pass through as they stand: nothing here parses them or checks their
// range.
std::string Form1::StartTimeText() { return maskEdBox1_.Text(); }
void Form1::SetStartTimeText(const std::string& text) { maskEdBox1_.SetText(text); }
std::string Form1::IntervalText() { return maskEdBox2_.Text(); }
void Form1::SetIntervalText(const std::string& text) { maskEdBox2_.SetText(text); }

// These three ask the buttons themselves, so they tell what is selected now, saved or not.
bool Form1::AlwaysAtSelected() { return optionButton1_.Selected(); }
bool Form1::OrEachSelected() { return optionButton2_.Selected(); }
bool Form1::DailySelected() { return optionButton3_.Selected(); }
// An index outside 1 to 7 gives false there, before the check box array is touched.
bool Form1::WeekdayTicked(int index) { return IsWeekdayTicked(index); }

bool Form1::SaveLog() { return checkBox1_.Checked(); }
void Form1::SetSaveLog(bool ticked) { checkBox1_.SetChecked(ticked); }
bool Form1::Incremental() { return checkBox4_.Checked(); }
void Form1::SetIncremental(bool ticked) { checkBox4_.SetChecked(ticked); }

// A NumberedError from the list goes on to the caller here, whereas OnDrive2Change catches it.
void Form1::SetDestinationDirList(const std::string& path) { dir2_.SetPath(path); }
void Form1::SetDestinationDrive(const std::string& text) { drive2_.SetDrive(text); }
std::string Form1::DestinationText() { return text1_.Text(); }
std::string Form1::DestinationText() const { return text1_.Text(); }
void Form1::SetDestinationText(const std::string& text) { text1_.SetText(text); }

// Copies the entries in list order, so a later change to the list leaves the result alone; an
// empty list gives an empty vector.
std::vector<std::string> Form1::SelectionEntries() {
  std::vector<std::string> entries;
  const int count = list1_.Count();
  for (int i = 0; i < count; ++i) entries.push_back(list1_.Item(i));
  return entries;
}
void Form1::AddSelectionEntry(const std::string& entry) { list1_.Add(entry); }

int Form1::SelectionCount() const { return list1_.Count(); }

// A target without a case here leaves the focus where it is.
void Form1::Focus(FocusTarget target) {
  switch (target) {
    case FocusTarget::kText1: text1_.Focus(); break;
    case FocusTarget::kMaskEdBox1: maskEdBox1_.Focus(); break;
    case FocusTarget::kMaskEdBox2: maskEdBox2_.Focus(); break;
  }
}

}  // namespace pelvar
