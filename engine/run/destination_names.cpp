/*
 * Builds numbered names, and gives each row its full target path by running the shared naming pass
 * without an index and reading the result back row by row.
 */
#include "engine/run/destination_names.h"

#include "engine/run/indexed_names.h"

namespace pelvar {

std::string NumberedName(const std::string& name, std::int64_t number) {
  const std::string mark = " (" + std::to_string(number) + ")";
  const size_t dot = name.find_last_of('.');
  // No extension to keep, so the mark goes last: ".profile" with 2 gives ".profile (2)", while
  // "a.tar.gz" gives "a.tar (2).gz".
  if (dot == std::string::npos || dot == 0) return name + mark;
  return name.substr(0, dot) + mark + name.substr(dot);
}

std::vector<DestinationName> NameDestinations(const FileRows& rows,
                                              const std::string& destinationDir, const CaseFold& fold) {
  // Without an index nothing of the destination is looked at.
  const std::function<bool(const std::string&)> holds = [](const std::string&) { return false; };
  // Left empty: Naming tests it before calling.
  const std::function<void()> pulse;
  const IndexedNames named = NameRows(NamingInput{rows, destinationDir, fold, holds, pulse}, nullptr);
  std::vector<DestinationName> names;
  names.reserve(rows.size());
  for (size_t row = 0; row < rows.size(); ++row) names.push_back(NameOf(named, row, rows, destinationDir));
  return names;
}

}  // namespace pelvar
