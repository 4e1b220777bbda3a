#pragma once
// What the user is told about the files of a run that were written under a
// numbered name because another file of the backup has the same name.
#include <string>
#include <vector>

#include "engine/run/destination_names.h"

namespace pelvar {

struct NumberedCopy {
  std::string source;
  DestinationName name;
};

// The run log's line for one of them, without its line end:
// "<source> kept as <target> (the name <name> is used by <other source>)".
std::string KeptAsLine(const NumberedCopy& copy);

// The one warning of a run that numbered any name: how many, and up to
// five of them by name.
std::string NumberedNamesWarning(const std::vector<NumberedCopy>& copies);

}  // namespace pelvar
