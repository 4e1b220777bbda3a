// Form1 sees key presses before its controls: Enter moves on like Tab, Delete
// in the selection list excludes, and Tab follows the window's own order.
#include <algorithm>

#include "ui/win32/form1_win32.h"

namespace pelvar {
namespace {

bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

bool Form1::PreviewMessage(MSG& msg) {
  if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;  // message boxes, menus
  if (msg.message == WM_KEYDOWN) {
    switch (msg.wParam) {
      case VK_DELETE:
        if (!what_.ListHasFocus()) return false;
        what_.Exclude();
        return true;
      case VK_RETURN:
        return OnEnterKey();
      case VK_TAB:
        if (GetKeyState(VK_CONTROL) & 0x8000) return false;
        MoveFocus(!ShiftDown());
        return true;
      default:
        return false;
    }
  }
  // The key-down was taken; its character must not reach a control either.
  if (msg.message == WM_CHAR && (msg.wParam == '\r' || msg.wParam == '\t')) return true;
  return false;
}

// Enter is swallowed and becomes a Tab keystroke.
bool Form1::OnEnterKey() {
  MoveFocus(true);
  return true;
}

void Form1::Deliver(MSG& msg) {
  if (IsDialogMessageA(hwnd_, &msg)) return;
  // The peer, and a window it owns (a line's versions), take Tab, Shift+Tab
  // and Escape as dialogs do.
  if (peer_ && IsWindow(peer_)) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && root != peer_ && GetWindow(root, GW_OWNER) != peer_) root = nullptr;
    if (IsDialogMessageW(root ? root : peer_, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

// The Tab key's order, from the layout rows. Controls of the tabs not shown
// are hidden and so skipped, as are disabled ones.
std::vector<HWND> Form1::TabOrder() const {
  std::vector<layout::Placed> stops = Layout();
  stops.erase(std::remove_if(stops.begin(), stops.end(),
                             [](const layout::Placed& p) { return p.row->tabIndex == layout::kNoTabStop; }),
              stops.end());
  std::sort(stops.begin(), stops.end(), [](const layout::Placed& a, const layout::Placed& b) {
    return a.row->tabIndex < b.row->tabIndex;
  });
  std::vector<HWND> order;
  for (const layout::Placed& p : stops) order.push_back(p.control->Handle());
  return order;
}

void Form1::MoveFocus(bool forward) {
  const std::vector<HWND> order = TabOrder();
  const int count = static_cast<int>(order.size());
  HWND focus = GetFocus();
  int current = -1;
  for (int i = 0; i < count; ++i) {
    if (order[i] && (order[i] == focus || IsChild(order[i], focus))) {
      current = i;
      break;
    }
  }
  for (int step = 1; step <= count; ++step) {
    int i = current < 0 ? (forward ? step - 1 : count - step)
                        : ((current + (forward ? step : -step)) % count + count) % count;
    HWND candidate = order[i];
    if (candidate && IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
      SetFocus(candidate);
      return;
    }
  }
}

void Form1::LetPendingEventsRun() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (!PreviewMessage(msg)) Deliver(msg);
  }
}

}  // namespace pelvar
