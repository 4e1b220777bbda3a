#pragma once
// The window-level values of the job and the start-up flags: the part of the
// job that is not held in a control. The window owns one instance for the
// life of the process; the engine's operations read and write it.
#include <string>

#include "engine/job/time_of_day.h"

namespace pelvar {

struct JobValues {
  TimeOfDay alwaysAtTime;   // 00:00 = unset
  TimeOfDay intervalTime;   // 00:00 = unset
  TimeOfDay lastRunTime;    // origin of the interval count
  std::string destinationDir;
  std::string windowsDir;   // with a trailing backslash, found by the settings load
  // The folder of the job, its safety copy, the schedule record and the run
  // log, with a trailing backslash, chosen by the settings load.
  std::string dataDir;
  bool firstRun = false;           // neither settings file nor safety copy was found
  bool intervalIsDefault = false;  // the stored mode is Or each
};

}  // namespace pelvar
