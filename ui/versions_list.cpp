/*
 * Builds the text rows for one line's kept versions in index order and closes with the current
 * copy, so there is one more row than there are versions.
 */
#include "ui/versions_list.h"

namespace pelvar {

std::string LengthText(std::int64_t length) {
  std::string digits = std::to_string(length);
  // Working from the right keeps the remaining positions valid: 1234567 gets a space at 4, then at
  // 1.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ' ');
  return digits + (length == 1 ? " byte" : " bytes");
}

std::vector<std::string> VersionRows(const KeptVersions& versions, std::size_t line, std::uint64_t copied,
                                     std::int64_t currentLength) {
  std::vector<std::string> rows;
  for (std::size_t k = 0; k < versions.Count(line); ++k) {
    const KeptVersions::Version v = versions.At(line, k);
    rows.push_back("As it was until " + IndexTimeText(v.minute) + ", " + LengthText(v.length));
  }
  std::string current = "The current copy";
  if (copied != 0) current += ", last copied " + IndexTimeText(copied);
  current += currentLength < 0 ? ": missing from the backup folder" : ", " + LengthText(currentLength);
  rows.push_back(current);
  return rows;
}

}  // namespace pelvar
