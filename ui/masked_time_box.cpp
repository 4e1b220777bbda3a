/*
 * Applies keys and program text to a fixed five-character time, overwriting in place, so the colon
 * at index 2 and the length never change and digits never shift. Without a selection, Backspace
 * looks left from the caret for a digit position and Delete looks right; with one, both just blank
 * its digits. Hours and minutes are not range-checked here: 99:99 fits the mask.
 */
#include "ui/masked_time_box.h"

#include <algorithm>
#include <cctype>

#include "engine/base/numbered_error.h"
#include "engine/job/time_of_day.h"
#include "ui/messages.h"

namespace pelvar {

MaskedTimeBox::MaskedTimeBox() : text_(kEmptyTimeText) {}

bool MaskedTimeBox::IsEmpty() const { return text_ == kEmptyTimeText; }

void MaskedTimeBox::SetSelection(int start, int end) {
  start = std::clamp(start, 0, kLength);
  end = std::clamp(end, 0, kLength);
  selStart_ = std::min(start, end);
  selEnd_ = std::max(start, end);
}

void MaskedTimeBox::ClearSelection() {
  for (int i = selStart_; i < selEnd_; ++i)
    if (IsDigitPosition(i)) text_[i] = kPrompt;
  selEnd_ = selStart_;
}

bool MaskedTimeBox::Type(char c) {
  if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  int from = selStart_;
  int pos = from;
  while (pos < kLength && !IsDigitPosition(pos)) ++pos;
  // Tested before ClearSelection, so a refused digit changes nothing. Only a caret at 5 is
  // refused, as index 4 still takes a digit.
  if (pos >= kLength) return false;
  ClearSelection();
  text_[pos] = c;
  int caret = pos + 1;
  // The caret moves on over the literal, as the box shows it.
  if (caret < kLength && !IsDigitPosition(caret)) ++caret;
  SetCaret(caret);
  return true;
}

bool MaskedTimeBox::Backspace() {
  if (HasSelection()) {
    ClearSelection();
    return true;
  }
  // With 12:30 and the caret at 3, index 2 is the colon, so index 1 is cleared, giving 1_:30 with
  // the caret at 1.
  int pos = selStart_ - 1;
  while (pos >= 0 && !IsDigitPosition(pos)) --pos;
  if (pos < 0) return false;
  text_[pos] = kPrompt;
  SetCaret(pos);
  return true;
}

bool MaskedTimeBox::Delete() {
  if (HasSelection()) {
    ClearSelection();
    return true;
  }
  int pos = selStart_;
  while (pos < kLength && !IsDigitPosition(pos)) ++pos;
  if (pos >= kLength) return false;
  text_[pos] = kPrompt;
  return true;
}

bool MaskedTimeBox::FitsMask(const std::string& text) {
  if (text.size() != static_cast<size_t>(kLength)) return false;
  for (int i = 0; i < kLength; ++i) {
    char c = text[i];
    bool ok = IsDigitPosition(i) ? (c == kPrompt || std::isdigit(static_cast<unsigned char>(c)))
                                 : c == ':';
    if (!ok) return false;
  }
  return true;
}

void MaskedTimeBox::SetText(const std::string& text) {
  if (!FitsMask(text))
    throw NumberedError(msg::kInvalidPropertyValue, msg::kInvalidPropertyValueText);
  text_ = text;
  SetCaret(0);
}

}  // namespace pelvar
