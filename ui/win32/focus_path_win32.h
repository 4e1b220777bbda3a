#pragma once
// The window's one focus path. The controls report a focus change from inside
// it, naming the window on the other side (WM_SETFOCUS / WM_KILLFOCUS wParam);
// the reactions wait in one queue, in the order the changes happened, and run
// once the focus has settled: from a message posted to the window, or at once
// before a button's click reaction, so that a box left by a mnemonic is
// checked before the button acts.
#include <deque>
#include <functional>

#include "platform/win32/win32.h"

namespace pelvar {

class FocusPath {
 public:
  // The message the window hands to Deliver.
  static constexpr UINT kMessage = WM_APP + 0x101;

  void Attach(HWND window) { window_ = window; }

  // A control got the focus. Focus given back on activation (after a message
  // box, another program or the tray) is no move and queues nothing.
  void Got(std::function<void()> reaction);
  // A control lost the focus to `to`. Only a move to another control of the
  // window is a leaving; a message box or another program taking the focus,
  // or the window itself holding it while minimized, queues nothing.
  void Lost(HWND from, HWND to, std::function<void()> reaction);
  // Runs the queued reactions in order, those they queue in turn included.
  void Deliver();
  // `reaction` run once the focus reactions waiting before it have run: what
  // a button's click does.
  std::function<void()> Settled(std::function<void()> reaction);

  // While set, focus arriving is focus given back.
  void SetRestoring(bool restoring) { restoring_ = restoring; }

 private:
  void Queue(std::function<void()> reaction);

  HWND window_ = nullptr;
  std::deque<std::function<void()>> queue_;
  bool posted_ = false;
  bool restoring_ = false;
};

}  // namespace pelvar
