/*
 * Puts the calling thread into background mode for the object's lifetime; construct and destroy it
 * on the same thread.
 */
#include "platform/win32/background_priority_win32.h"

#include "platform/win32/win32.h"

namespace pelvar {

BackgroundPriority::BackgroundPriority()
    : began_(SetThreadPriority(GetCurrentThread(), THREAD_MODE_BACKGROUND_BEGIN) != 0) {}

BackgroundPriority::~BackgroundPriority() {
  if (began_) SetThreadPriority(GetCurrentThread(), THREAD_MODE_BACKGROUND_END);
}

}  // namespace pelvar
