/*
 * Checks the text's form by hand, then lets strtod convert it, rounds, and only then tests the
 * range, so text that is no number throws kTypeMismatch and a number out of range throws
 * kOverflow.
 */
#include "engine/job/whole_number.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/base/numbered_error.h"

namespace pelvar {

namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

int ToWholeNumber(const std::string& text, int most) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::string number = text.substr(begin, end - begin);

  // Only plain decimal notation; strtod alone would also take hex, "inf" and "nan".
  size_t i = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  size_t digits = 0;
  while (i < number.size() && IsDigit(number[i])) ++i, ++digits;
  if (i < number.size() && number[i] == '.') {
    ++i;
    while (i < number.size() && IsDigit(number[i])) ++i, ++digits;
  }
  // Digits are counted on both sides of the point, so "5." and ".5" pass while "." or a lone sign
  // does not.
  if (digits == 0) throw NumberedError(kTypeMismatch);
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < number.size() && IsDigit(number[i])) ++i, ++expDigits;
    if (expDigits == 0) throw NumberedError(kTypeMismatch);
  }
  if (i != number.size()) throw NumberedError(kTypeMismatch);

  double value = std::nearbyint(std::strtod(number.c_str(), nullptr));  // ties to even
  // The rounded value is tested: "-0.4" passes as 0, and "1e999", infinite by now, throws before
  // the cast to int.
  if (!(value >= 0.0 && value <= static_cast<double>(most))) throw NumberedError(kOverflow);
  return static_cast<int>(value);
}

}  // namespace pelvar
