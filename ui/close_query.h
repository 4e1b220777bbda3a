#pragma once
// The question every way of closing the window asks first.
#include "engine/base/platform.h"

namespace pelvar {

enum class CloseDecision { kAllow, kRefuse };

// `ending`: the window closes because another copy runs; no question then.
// Otherwise asks "This will end the application." / "Are you sure?"
// (question icon, Yes/No): Yes allows, No refuses.
CloseDecision QueryClose(bool ending, Prompter& prompter);

}  // namespace pelvar
