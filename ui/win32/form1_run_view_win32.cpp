// What a run drives in Form1: caption, tab, progress labels and pointer.
#include "ui/win32/form1_win32.h"

#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar {

void Form1::SetCaption(const std::string& caption) { win32::SetWindowTextUtf8(hwnd_, caption); }

void Form1::Repaint() {
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Form1::ShowTab(int index) { sstab1_.SetCurrentTab(index); }

// Label10 .. Label14.
void Form1::SetProgressLabel(int label, const std::string& text) {
  if (label < 10 || label > 14) return;
  progress_[label - 10].SetText(text);
}

// The hourglass while an operation touches many files; WM_SETCURSOR keeps it.
void Form1::SetBusyPointer(bool busy) {
  busy_ = busy;
  SetCursor(LoadCursor(nullptr, busy ? IDC_WAIT : IDC_ARROW));
  if (!busy) {
    // The pointer shape of whatever lies under the mouse now.
    POINT at;
    if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);
  }
}

void Form1::Minimize() { ShowWindow(hwnd_, SW_MINIMIZE); }

}  // namespace pelvar
