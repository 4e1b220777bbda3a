#include "ui/win32/controls/masked_edit_win32.h"

#include "engine/base/numbered_error.h"

namespace pelvar::win32 {

bool MaskedEdit::Create(HWND parent, int id, int x, int y, int w, int h) {
  if (!CreateChild("EDIT", WS_VISIBLE | WS_TABSTOP | ES_LEFT, WS_EX_CLIENTEDGE, model_.Text().c_str(),
                   parent, id, x, y, w, h)) {
    return false;
  }
  shown_ = model_.Text();
  FitTextArea();
  Display();
  return true;
}

// The box is just big enough for its five characters: narrow margins, and the
// text from the top of the box so that the prompt's underscores are not cut.
void MaskedEdit::FitTextArea() {
  RECT rect;
  GetClientRect(hwnd_, &rect);
  rect.left += Scaled(1);
  rect.right -= Scaled(1);
  SendMessageA(hwnd_, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
}

std::string MaskedEdit::Text() const { return model_.Text(); }

void MaskedEdit::SetText(const std::string& text) {
  model_.SetText(text);
  Display();
}

void MaskedEdit::SelectAll() {
  model_.SelectAll();
  Display();
}

void MaskedEdit::LoadSelection() {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  model_.SetSelection(static_cast<int>(start), static_cast<int>(end));
}

void MaskedEdit::Display() {
  if (hwnd_ == nullptr) return;
  const std::string& text = model_.Text();
  if (WindowText() != text) Raw(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(hwnd_, EM_SETSEL, static_cast<WPARAM>(model_.SelStart()), static_cast<LPARAM>(model_.SelEnd()));
  if (text != shown_) {
    shown_ = text;
    Fire(onChange);
  }
}

// Characters one after the other, as if typed; those the mask refuses are skipped.
void MaskedEdit::TypeText(const std::string& text) {
  LoadSelection();
  for (char c : text) model_.Type(c);
  Display();
}

void MaskedEdit::Paste() {
  if (!OpenClipboard(hwnd_)) return;
  std::string text;
  HANDLE data = GetClipboardData(CF_TEXT);
  if (data != nullptr) {
    if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  TypeText(text);
}

void MaskedEdit::Cut() {
  SendMessageA(hwnd_, WM_COPY, 0, 0);
  LoadSelection();
  if (model_.HasSelection()) model_.Delete();
  Display();
}

LRESULT MaskedEdit::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (ReportFocus(message, wparam, lparam, onFocus, onFocusLost, result)) return result;
  switch (message) {
    case WM_CHAR: {
      // A Unicode window gets UTF-16 units: nothing above ASCII is a digit.
      if (wparam > 0x7F) {
        MessageBeep(MB_OK);
        return 0;
      }
      char c = static_cast<char>(wparam);
      if (c == '\b') {
        LoadSelection();
        model_.Backspace();
        Display();
      } else if (c == 1) {  // Ctrl+A
        SelectAll();
      } else if (c == 3) {  // Ctrl+C
        return Default(message, wparam, lparam);
      } else if (c == 22) {  // Ctrl+V
        Paste();
      } else if (c == 24) {  // Ctrl+X
        Cut();
      } else if (static_cast<unsigned char>(c) >= 32) {
        LoadSelection();
        if (!model_.Type(c)) MessageBeep(MB_OK);
        Display();
      }
      // Tab, Enter, Escape and other control characters do not edit.
      return 0;
    }
    case WM_KEYDOWN:
      if (wparam == VK_DELETE) {
        if (GetKeyState(VK_SHIFT) < 0) {
          Cut();
        } else {
          LoadSelection();
          model_.Delete();
          Display();
        }
        return 0;
      }
      if (wparam == VK_INSERT && GetKeyState(VK_SHIFT) < 0) {
        Paste();
        return 0;
      }
      return Default(message, wparam, lparam);
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CUT:
      Cut();
      return 0;
    case WM_CLEAR:
      LoadSelection();
      if (model_.HasSelection()) model_.Delete();
      Display();
      return 0;
    case EM_REPLACESEL:
      TypeText(MessageText(lparam));
      return 0;
    case WM_SETTEXT:
      // From outside (or a caller that went round SetText): the mask decides.
      try {
        model_.SetText(MessageText(lparam));
      } catch (const NumberedError&) {
        return FALSE;
      }
      Display();
      return TRUE;
    case WM_SETFONT:
    case WM_SIZE: {
      LRESULT result = Default(message, wparam, lparam);
      FitTextArea();
      return result;
    }
    case WM_UNDO:
    case EM_UNDO:
    case WM_CONTEXTMENU:  // its commands would edit behind the mask's back
      return 0;
    default:
      return Default(message, wparam, lparam);
  }
}

}  // namespace pelvar::win32
