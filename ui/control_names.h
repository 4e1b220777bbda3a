#pragma once
// The controls the portable reactions name when they talk to the window.

namespace pelvar {

// The two masked time boxes of the When tab.
enum class TimeBox {
  kStartTime,  // MaskEdBox1
  kInterval,   // MaskEdBox2
};

// The schedule options. AlwaysAt and OrEach are one group: selecting one
// deselects the other. Daily is a group of its own.
enum class ScheduleOption {
  kAlwaysAt = 1,  // OptionButton1
  kOrEach = 2,    // OptionButton2
  kDaily = 3,     // OptionButton3
};

// Controls the save validation sends the focus to.
enum class FocusTarget {
  kText1,       // destination box
  kMaskEdBox1,  // start time
  kMaskEdBox2,  // interval
};

// Tabs of SSTab1.
enum Tab : int { kTabWhen = 0, kTabWhat = 1, kTabWhere = 2, kTabProgress = 3, kTabAbout = 4 };

}  // namespace pelvar
