/*
 * Plays the window's schedule and destination controls in memory: a setter changes its own field
 * and, where the controls depend on each other, the fields that a reaction would change. Tests
 * read and preset those fields directly, while path changes made through the lists also go on to
 * the JobValues given at construction. The directory and drive setters log the assignment first,
 * then may throw a scripted refusal, and only after that change state.
 */
#include "tests/fakes/fake_job_views.h"

#include <cctype>

#include "engine/base/numbered_error.h"

namespace pelvar::fakes {

std::string FakeJobViews::Masked(const std::string& text) {
  bool fits = text.size() == 5 && text[2] == ':';
  // After a failed length test the && keeps text[i] from being read, so a short text is refused
  // without indexing past its end. Digits have no range check: "1_:__" and "99:99" both fit.
  for (size_t i : {0u, 1u, 3u, 4u})
    fits = fits && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '_');
  if (!fits) throw NumberedError(kInvalidPropertyValue, "Invalid property value");
  return text;
}

void FakeJobViews::SetTimeBoxText(TimeBox box, const std::string& text) {
  (box == TimeBox::kStartTime ? startTime : interval) = Masked(text);
}

bool FakeJobViews::IsOptionSelected(ScheduleOption option) const {
  switch (option) {
    case ScheduleOption::kAlwaysAt: return alwaysAt;
    case ScheduleOption::kOrEach: return orEach;
    case ScheduleOption::kDaily: return daily;
  }
  return false;
}

void FakeJobViews::SelectOption(ScheduleOption option, bool selected) {
  switch (option) {
    case ScheduleOption::kAlwaysAt:
      alwaysAt = selected;
      if (selected) orEach = false;
      break;
    case ScheduleOption::kOrEach:
      orEach = selected;
      if (selected) alwaysAt = false;
      break;
    case ScheduleOption::kDaily:
      daily = selected;
      break;
  }
}

void FakeJobViews::SetWeekdayTicked(int weekday, bool ticked) {
  if (weekdays[weekday] == ticked) return;  // no change, no reaction
  weekdays[weekday] = ticked;
  daily = false;
}

void FakeJobViews::SetDestinationDirList(const std::string& path) {
  log.push_back("Dir2 " + path);
  if (auto it = refuseDir.find(path); it != refuseDir.end()) throw NumberedError(it->second);
  dir2 = path;
  // Dir2's change reaction.
  text1 = dir2;
  values_.destinationDir = text1;
}

void FakeJobViews::SetDestinationDrive(const std::string& text) {
  log.push_back("Drive2 " + text);
  if (auto it = refuseDrive.find(text); it != refuseDrive.end()) throw NumberedError(it->second);
  drive2 = text;
  // Drive2's change reaction moves Dir2 to that drive unless it is there already.
  std::string lower = text, current = dir2.substr(0, 2);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : current) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // With dir2 at "C:\x", the text "C:" leaves the path alone, while "D:" moves it to "D:\".
  if (lower != current) {
    dir2 = text + "\\";
    text1 = dir2;
    values_.destinationDir = text1;
  }
}

void FakeJobViews::SetDestinationText(const std::string& text) {
  log.push_back("Text1 " + text);
  text1 = text;
}

}  // namespace pelvar::fakes
