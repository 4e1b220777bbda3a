// What the engine drives in Form1: caption, tab, progress labels, the bar
// with its tray tip and taskbar button, pointer, the minimize that sends it
// to the tray, and the tray icon's balloon.
#include "ui/win32/form1_win32.h"

#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar {

void Form1::SetCaption(const std::string& caption) { win32::SetWindowTextUtf8(hwnd_, caption); }

void Form1::Repaint() {
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Form1::ShowTab(int index) { sstab1_.SetCurrentTab(index); }

void Form1::SetProgressLabel(int label, const std::string& text) { progress_.SetLabel(label, text); }

// The hourglass while an operation touches many files; WM_SETCURSOR keeps it.
// An add or a save during a run ends before the run does: the pointer comes
// back only when the last of them ends.
void Form1::SetBusyPointer(bool busy) {
  if (busy) {
    ++busy_;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return;
  }
  if (busy_ == 0 || --busy_ > 0) return;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  // The pointer shape of whatever lies under the mouse now.
  POINT at;
  if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);
}

void Form1::Minimize() { ShowWindow(hwnd_, SW_MINIMIZE); }

void Form1::ShowRunProgress(const RunProgressShown& shown) {
  progress_.ShowRunProgress(shown);
  tray_.SetRunning(shown.tipLine);
  taskbar_.Show(hwnd_, static_cast<unsigned long long>(shown.bar), RunProgressShown::kProgressScale);
}

void Form1::EndRunProgress() {
  progress_.EndRunProgress();
  tray_.SetRunning("");
  taskbar_.End(hwnd_);
}

void Form1::ShowBalloon(const std::string& title, const std::string& text) { tray_.ShowBalloon(title, text); }

void Form1::ShowStandingTrouble(const std::string& text) {
  tray_.SetStanding(text);
  progress_.SetStandingTrouble(text);
}

}  // namespace pelvar
