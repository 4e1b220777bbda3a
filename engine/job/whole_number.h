#pragma once
// A number the settings file stores as text, read as the profile's values
// are: a decimal number, optionally signed, with fraction or exponent,
// blanks around it allowed, rounded half to even.
#include <string>

namespace pelvar {

// Throws NumberedError 13 for text that is no number, 6 outside 0..`most`.
int ToWholeNumber(const std::string& text, int most);

}  // namespace pelvar
