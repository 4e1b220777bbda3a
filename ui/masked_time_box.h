#pragma once
// Editing model of a masked time box: mask "##:##", prompt "_". The box
// always holds exactly five characters; position 2 is the literal ':', the
// others a digit or the prompt. The window's edit control hands every key
// to this model and shows the text and selection it leaves.
#include <string>

namespace pelvar {

class MaskedTimeBox {
 public:
  static constexpr int kLength = 5;
  static constexpr char kPrompt = '_';

  MaskedTimeBox();  // "__:__", caret at 0

  const std::string& Text() const { return text_; }
  bool IsEmpty() const;  // reads "__:__"

  // Selection as an edit control reports it: [start, end), caret at end
  // when nothing is selected (start == end).
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  bool HasSelection() const { return selStart_ != selEnd_; }
  // Clamped to 0..5; start and end may come in either order.
  void SetSelection(int start, int end);
  void SetCaret(int position) { SetSelection(position, position); }
  void SelectAll() { SetSelection(0, kLength); }

  // A typed character. Digits fill the next digit position at or after the
  // caret (after clearing a selection); anything else is refused. Returns
  // false, changing nothing, when the key is refused.
  bool Type(char c);
  // Backspace: clears the selected digit positions, or else the digit
  // position before the caret. False when there is nothing to clear.
  bool Backspace();
  // Delete: clears the selected digit positions, or else the digit position
  // at or after the caret. False when there is nothing to clear.
  bool Delete();

  // Text set by the program. Text that does not fit the mask throws
  // NumberedError(380, "Invalid property value") and leaves the box as it was.
  void SetText(const std::string& text);
  static bool FitsMask(const std::string& text);
  // Back to "__:__", caret at 0 (the program emptying the box).
  void Clear() { text_ = "__:__"; SetCaret(0); }

 private:
  static bool IsDigitPosition(int i) { return i != 2; }
  // Clears the digit positions of the selection; caret to its start.
  void ClearSelection();

  std::string text_;
  int selStart_ = 0;
  int selEnd_ = 0;
};

}  // namespace pelvar
