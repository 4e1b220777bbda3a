/*
 * Words numbered copies for the user: a log line for one copy, and a single message for a whole
 * list.
 */
#include "engine/run/numbered_names_notice.h"

namespace pelvar {

namespace {
constexpr size_t kNamedInWarning = 5;
}

std::string KeptAsLine(const NumberedCopy& copy) {
  return copy.source + " kept as " + copy.name.target + " (the name " + copy.name.takenName +
         " is used by " + copy.name.takenBy + ")";
}

std::string NumberedNamesWarning(const std::vector<NumberedCopy>& copies) {
  // An empty list takes the plural form and reads "0 files have".
  std::string text = copies.size() == 1
                         ? std::string("1 file has the same name as another file of the backup.\n"
                                       "It was kept under a numbered name:\n")
                         : std::to_string(copies.size()) +
                               " files have the same name as another file of the backup.\n"
                               "Each was kept under a numbered name:\n";
  for (size_t i = 0; i < copies.size() && i < kNamedInWarning; ++i)
    text += "\n" + copies[i].source + " -> " + copies[i].name.target;
  // With 7 copies, five are listed and the text ends in "...and 2 more"; with exactly 5 nothing is
  // added.
  if (copies.size() > kNamedInWarning)
    text += "\n...and " + std::to_string(copies.size() - kNamedInWarning) + " more";
  return text;
}

}  // namespace pelvar
