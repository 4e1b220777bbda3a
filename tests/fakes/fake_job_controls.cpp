/*
 * Stands in for a job form's controls in memory, repeating the reactions one control's change sets
 * off in others. The destination setters log the call first, then throw any refusal set for that
 * value, so a refused call is logged but changes no state.
 */
#include "tests/fakes/fake_job_controls.h"

#include <algorithm>
#include <cctype>

#include "engine/numbered_error.h"
#include "engine/selection_list.h"

namespace pelvar::fakes {

std::string FakeJobControls::Masked(const std::string& text) {
  bool fits = text.size() == 5 && text[2] == ':';
  // A wrong length leaves `fits` false, and the && then keeps short text from being indexed.
  // "1_:30" passes; "1:30" throws.
  for (size_t i : {0u, 1u, 3u, 4u})
    fits = fits && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '_');
  if (!fits) throw NumberedError(kInvalidPropertyValue, "Invalid property value");
  return text;
}

void FakeJobControls::SetWeekdayTicked(int index, bool ticked) {
  if (weekdays[index] == ticked) return;  // no change, no reaction
  weekdays[index] = ticked;
  daily = false;
}

void FakeJobControls::SetDestinationDirList(const std::string& path) {
  log.push_back("Dir2 " + path);
  if (auto it = refuseDir.find(path); it != refuseDir.end()) throw NumberedError(it->second);
  dir2 = path;
  // Dir2's change reaction.
  text1 = dir2;
  values_.destinationDir = text1;
}

void FakeJobControls::SetDestinationDrive(const std::string& text) {
  log.push_back("Drive2 " + text);
  if (auto it = refuseDrive.find(text); it != refuseDrive.end()) throw NumberedError(it->second);
  drive2 = text;
  // Drive2's change reaction moves Dir2 to that drive unless it is there already.
  std::string lower = text, current = dir2.substr(0, 2);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : current) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // With dir2 "D:\Data", "d:" leaves the folder alone, while "E:" resets it to "E:\".
  if (lower != current) {
    dir2 = text + "\\";
    text1 = dir2;
    values_.destinationDir = text1;
  }
}

void FakeJobControls::SetDestinationText(const std::string& text) {
  log.push_back("Text1 " + text);
  // Unlike the setters above, this leaves dir2 and values_.destinationDir as they were.
  text1 = text;
}

void FakeJobControls::AddSelectionEntry(const std::string& entry) {
  // Needs entries already sorted by SelectionLess; an equal entry goes after those present.
  entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, SelectionLess), entry);
}

}  // namespace pelvar::fakes
