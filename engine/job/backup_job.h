#pragma once
// The one backup job, as a run and the scheduler read it.
#include <array>
#include <string>
#include <vector>

#include "engine/job/time_of_day.h"

namespace pelvar {

struct BackupJob {
  std::vector<std::string> entries;  // selection entries, in list order
  std::string destinationDir;
  TimeOfDay alwaysAtTime;
  TimeOfDay intervalTime;
  bool alwaysAtSelected = true;  // OptionButton1
  bool orEachSelected = false;   // OptionButton2
  bool daily = true;             // OptionButton3
  std::array<bool, 8> weekdays{};  // index 1 (Sunday) to 7 (Saturday); 0 unused
  bool saveLog = true;
  bool incremental = false;
  int keepVersionDays = 30;  // the days a replaced copy is kept; 0 keeps none
  TimeOfDay lastRunTime;
};

}  // namespace pelvar
