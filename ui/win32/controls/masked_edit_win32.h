#pragma once
// The masked time box: an EDIT whose text is always that of the editing model
// (mask "##:##", prompt "_", empty text "__:__"). Every key, paste, cut and
// WM_SETTEXT goes through the model; the EDIT only shows it.
#include "ui/masked_time_box.h"
#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class MaskedEdit : public Control {
 public:
  bool Create(HWND parent, int id, int x, int y, int w, int h);

  // The text, e.g. "07:30", "0_:__", "__:__" (empty).
  std::string Text() const;
  // Sets the whole text, e.g. "07:30" or "__:__"; caret to the start. Throws
  // NumberedError (380 "Invalid property value") when it does not fit the mask;
  // the box is then unchanged.
  void SetText(const std::string& text);
  // Selects the whole text, so that typing replaces it.
  void SelectAll();

  // After the box got the focus.
  FocusCallback onFocus;
  // After the box lost the focus, reported from inside the focus change.
  FocusCallback onFocusLost;
  // After the text changed (typing or SetText).
  std::function<void()> onChange;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnDpiChanged() override { FitTextArea(); }

 private:
  // The EDIT's selection into the model, before a key is applied.
  void LoadSelection();
  void FitTextArea();
  // The model's text and selection into the EDIT; reports a changed text.
  void Display();
  void TypeText(const std::string& text);
  void Paste();
  void Cut();
  MaskedTimeBox model_;
  std::string shown_;
};

}  // namespace pelvar::win32
