#include "engine/settings_store.h"

#include <vector>

#include "engine/day_mask.h"
#include "engine/numbered_error.h"
#include "engine/time_of_day.h"

namespace pelvar {

namespace {
constexpr const char* kInitializingTitle = "Initializing!";
constexpr const char* kFalse = "False";
constexpr const char* kTrue = "True";
constexpr const char* kUnsetTime = "???";

const char* BoolText(bool value) { return value ? kTrue : kFalse; }
}  // namespace

SettingsStore::SettingsStore(Profile& profile, FileSystem& fs, Prompter& prompter, Clock& clock,
                             JobViews views, JobValues& values)
    : profile_(profile), fs_(fs), prompter_(prompter), clock_(clock), schedule_(views.schedule),
      selection_(views.selection), destination_(views.destination), values_(values) {}

// One action of the load: a failure is reported and the load goes on with
// the next action, so the setting concerned keeps its default.
template <typename Action>
void SettingsStore::Initializing(Action&& action) {
  try {
    action();
  } catch (const NumberedError& e) {
    prompter_.Show(std::to_string(e.Number()) + "\n\n" + e.Description(), Icon::kCritical,
                   Buttons::kOk, kInitializingTitle);
  }
}

std::string SettingsStore::Read(const std::string& section, const std::string& key) {
  std::string value;
  Initializing([&] { value = profile_.Read(kSettingsFileName, section, key); });
  return value;
}

// A hidden or system file counts as missing: only a plain-file listing finds it.
bool SettingsStore::FileExists(const std::string& path) {
  return !fs_.List(path, ListFilter::kPlainFiles).empty();
}

void SettingsStore::LoadSettings() {
  // 1. The Windows directory, with a trailing backslash.
  Initializing([&] {
    std::string dir = profile_.WindowsDirectory();
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    values_.windowsDir = dir;
  });
  const std::string ini = values_.windowsDir + kSettingsFileName;
  const std::string bak = values_.windowsDir + kSafetyCopyName;

  // 2. A lost settings file comes back from the safety copy.
  Initializing([&] {
    if (FileExists(ini)) return;
    if (!FileExists(bak))
      values_.firstRun = true;
    else
      fs_.Copy(bak, ini);
  });

  LoadTime("AlwaysAt", true);   // 3.
  LoadTime("Each", false);      // 4.

  // 5. A missing key leaves Always at.
  std::string value = Read("When", "Default");
  if (!value.empty()) values_.intervalIsDefault = value != kFalse;

  LoadDays();  // 6.

  // 7., 8. Only the value that differs from the designed state changes the box.
  if (Read("Log", "Save") == kFalse) Initializing([&] { schedule_.SetSaveLog(false); });
  if (Read("Backup", "Incremental") == kTrue) Initializing([&] { schedule_.SetIncremental(true); });

  LoadDestination();  // 9.

  // 10. The file table belongs to each run and starts empty there; nothing to empty here.

  LoadEntries();  // 11.

  // 12. The origin of the interval count.
  Initializing([&] {
    DateTime now = clock_.Now();
    values_.lastRunTime = TimeOfDay{now.hour, now.minute};
  });
}

void SettingsStore::LoadTime(const std::string& key, bool startTime) {
  TimeOfDay& time = startTime ? values_.alwaysAtTime : values_.intervalTime;
  const TimeBox box = startTime ? TimeBox::kStartTime : TimeBox::kInterval;
  std::string value = Read("When", key);
  if (value == kUnsetTime) {
    time = TimeOfDay{};
    return;
  }
  if (value.empty()) return;
  // The time is taken from the box as it now holds it, even after the box
  // refused the value (then it reads "__:__" and that fails in turn).
  Initializing([&] {
    schedule_.SetTimeBoxText(box, value);
  });
  Initializing([&] {
    time = TimeOfDay::Parse(schedule_.TimeBoxText(box));
  });
}

void SettingsStore::LoadDays() {
  std::string value = Read("When", "Days");
  if (value.empty()) return;
  int number = 0;
  Initializing([&] { number = ToUnsignedByte(value); });
  std::array<bool, 8> ticked = WeekdaysFromNumber(number);
  // Saturday first, as the weights are taken from 64 down.
  for (int day = 7; day >= 1; --day)
    if (ticked[day]) Initializing([&] { schedule_.SetWeekdayTicked(day, true); });
}

void SettingsStore::LoadDestination() {
  std::string value = Read("Destiny", "Dir");
  if (!value.empty()) {
    try {
      destination_.SetDestinationDirList(value);
      destination_.SetDestinationDrive(value.substr(0, 2));
    } catch (const NumberedError& e) {
      // A destination on a missing drive or directory is kept all the same.
      if (e.Number() != kDeviceUnavailable && e.Number() != kPathNotFound)
        prompter_.Show(std::to_string(e.Number()) + "\n" + e.Description(), Icon::kNone,
                       Buttons::kOk);
    }
  }
  // The stored text, not what the lists' reactions put there, is the destination.
  values_.destinationDir = value;
  Initializing([&] { destination_.SetDestinationText(value); });
}

void SettingsStore::LoadEntries() {
  for (int k = 0;; ++k) {
    std::string value;
    try {
      value = profile_.Read(kSettingsFileName, "Entries", std::to_string(k));
    } catch (const NumberedError& e) {
      prompter_.Show(std::to_string(e.Number()) + "\n\n" + e.Description(), Icon::kCritical,
                     Buttons::kOk, kInitializingTitle);
      return;
    }
    if (value.empty()) return;
    Initializing([&] { selection_.AddEntry(value); });
  }
}

namespace {
// A write the profile refused: the settings file cannot take it.
struct WriteRefused {
  std::string lastSavedEntry;
};
}  // namespace

// Writes the whole job into `file` (a full path), in the order of the file's
// sections. Throws WriteRefused or NumberedError.
void SettingsStore::WriteAll(const std::string& file) {
  auto write = [&](const std::string& section, const std::string& key, const std::string& value,
                   const std::string& lastSavedEntry) {
    if (!profile_.Write(file, section, key, value)) throw WriteRefused{lastSavedEntry};
  };
  const std::string none = "(none)";

  std::string text = schedule_.TimeBoxText(TimeBox::kStartTime);
  if (text != kEmptyTimeText) {
    write("When", "AlwaysAt", text, none);
    values_.alwaysAtTime = TimeOfDay::Parse(text);
  } else {
    write("When", "AlwaysAt", kUnsetTime, none);
    values_.alwaysAtTime = TimeOfDay{};
  }
  text = schedule_.TimeBoxText(TimeBox::kInterval);
  if (text != kEmptyTimeText) {
    write("When", "Each", text, none);
    values_.intervalTime = TimeOfDay::Parse(text);
  } else {
    write("When", "Each", kUnsetTime, none);
    values_.intervalTime = TimeOfDay{};
  }
  const bool alwaysAt = schedule_.IsOptionSelected(ScheduleOption::kAlwaysAt);
  write("When", "Default", alwaysAt ? kFalse : kTrue, none);
  int days = 0;
  if (!schedule_.IsOptionSelected(ScheduleOption::kDaily)) {
    std::array<bool, 8> weekdays{};
    for (int day = 1; day <= 7; ++day) weekdays[day] = schedule_.IsWeekdayTicked(day);
    days = DayMask(weekdays);
  }
  write("When", "Days", std::to_string(days), none);
  write("Log", "Save", BoolText(schedule_.SaveLog()), none);
  write("Backup", "Incremental", BoolText(schedule_.Incremental()), none);
  write("Destiny", "Dir", destination_.DestinationText(), none);

  std::vector<std::string> entries = EntryTexts(selection_);
  for (size_t i = 0; i < entries.size(); ++i)
    write("Entries", std::to_string(i), entries[i], i == 0 ? none : entries[i - 1]);
}

// The new file is built whole beside the old one and put in its place only
// when every write went through, so a failed save leaves the old file as it was.
bool SettingsStore::SaveSettings() {
  const std::string ini = values_.windowsDir + kSettingsFileName;
  const std::string bak = values_.windowsDir + kSafetyCopyName;
  const std::string fresh = values_.windowsDir + kNewSettingsName;
  auto discardFresh = [&] {
    try {
      fs_.Delete(fresh);
    } catch (const NumberedError&) {
    }
  };
  auto showFailure = [&](const NumberedError& e) {
    prompter_.Show(std::to_string(e.Number()) + "\n" + e.Description(), Icon::kCritical,
                   Buttons::kOk);
  };

  try {
    // A leftover of an earlier save would mix its keys into the new file.
    try {
      fs_.Delete(fresh);
    } catch (const NumberedError& e) {
      if (e.Number() != kFileNotFound) throw;
    }
    WriteAll(fresh);
  } catch (const WriteRefused& refused) {
    prompter_.Show(std::string("INI file full.") + "\n" + "Last saved entry: " +
                       refused.lastSavedEntry,
                   Icon::kCritical, Buttons::kOk);
    discardFresh();
    return false;
  } catch (const NumberedError& e) {
    showFailure(e);
    discardFresh();
    return false;
  }

  // The old file becomes the safety copy only while there is none: the
  // rename fails on an existing one, which stays as it is.
  bool madeSafetyCopy = false;
  try {
    fs_.Rename(ini, bak);
    madeSafetyCopy = true;
  } catch (const NumberedError&) {
  }
  try {
    fs_.Replace(fresh, ini);
  } catch (const NumberedError& e) {
    if (madeSafetyCopy) {
      try {
        fs_.Rename(bak, ini);
      } catch (const NumberedError&) {
      }
    }
    showFailure(e);
    discardFresh();
    return false;
  }
  return true;
}

}  // namespace pelvar
