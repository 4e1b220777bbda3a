/*
 * Holds focus reactions in a first-in, first-out queue that one posted message empties, or a
 * Settled click before that.
 */
#include "ui/win32/focus_path_win32.h"

namespace pelvar {

void FocusPath::Got(std::function<void()> reaction) {
  if (restoring_) return;
  Queue(std::move(reaction));
}

void FocusPath::Lost(HWND from, HWND to, std::function<void()> reaction) {
  if (!to || to == from || to == window_ || !IsChild(window_, to)) return;
  Queue(std::move(reaction));
}

void FocusPath::Queue(std::function<void()> reaction) {
  queue_.push_back(std::move(reaction));
  if (posted_ || !window_) return;
  // A failed post leaves posted_ false, so the next reaction queued tries again.
  posted_ = PostMessageA(window_, kMessage, 0, 0) != FALSE;
}

void FocusPath::Deliver() {
  posted_ = false;
  while (!queue_.empty()) {
    // Taken off the queue before it runs, as it may queue more.
    std::function<void()> reaction = std::move(queue_.front());
    queue_.pop_front();
    if (reaction) reaction();
  }
}

std::function<void()> FocusPath::Settled(std::function<void()> reaction) {
  return [this, reaction = std::move(reaction)] {
    Deliver();
    reaction();
  };
}

}  // namespace pelvar
