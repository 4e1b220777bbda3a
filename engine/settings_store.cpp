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
constexpr const char* kUtf16ByteOrderMark = "\xFF\xFE";

const char* BoolText(bool value) { return value ? kTrue : kFalse; }
}  // namespace

SettingsStore::SettingsStore(Profile& profile, FileSystem& fs, Prompter& prompter, Clock& clock,
                             JobControls& controls, JobValues& values)
    : profile_(profile), fs_(fs), prompter_(prompter), clock_(clock), controls_(controls),
      values_(values) {}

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
  if (Read("Log", "Save") == kFalse) Initializing([&] { controls_.SetSaveLog(false); });
  if (Read("Backup", "Incremental") == kTrue) Initializing([&] { controls_.SetIncremental(true); });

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
  std::string value = Read("When", key);
  if (value == kUnsetTime) {
    time = TimeOfDay{};
    return;
  }
  if (value.empty()) return;
  // The time is taken from the box as it now holds it, even after the box
  // refused the value (then it reads "__:__" and that fails in turn).
  Initializing([&] {
    if (startTime)
      controls_.SetStartTimeText(value);
    else
      controls_.SetIntervalText(value);
  });
  Initializing([&] {
    time = TimeOfDay::Parse(startTime ? controls_.StartTimeText() : controls_.IntervalText());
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
    if (ticked[day]) Initializing([&] { controls_.SetWeekdayTicked(day, true); });
}

void SettingsStore::LoadDestination() {
  std::string value = Read("Destiny", "Dir");
  if (!value.empty()) {
    try {
      controls_.SetDestinationDirList(value);
      controls_.SetDestinationDrive(value.substr(0, 2));
    } catch (const NumberedError& e) {
      // A destination on a missing drive or directory is kept all the same.
      if (e.Number() != kDeviceUnavailable && e.Number() != kPathNotFound)
        prompter_.Show(std::to_string(e.Number()) + "\n" + e.Description(), Icon::kNone,
                       Buttons::kOk);
    }
  }
  // The stored text, not what the lists' reactions put there, is the destination.
  values_.destinationDir = value;
  Initializing([&] { controls_.SetDestinationText(value); });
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
    Initializing([&] { controls_.AddSelectionEntry(value); });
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
  struct Key {
    const char* section;
    std::string key, value, lastSavedEntry;
  };
  const std::string none = "(none)";
  std::vector<Key> keys;

  std::string text = controls_.StartTimeText();
  if (text != kEmptyTimeText) {
    keys.push_back({"When", "AlwaysAt", text, none});
    values_.alwaysAtTime = TimeOfDay::Parse(text);
  } else {
    keys.push_back({"When", "AlwaysAt", kUnsetTime, none});
    values_.alwaysAtTime = TimeOfDay{};
  }
  text = controls_.IntervalText();
  if (text != kEmptyTimeText) {
    keys.push_back({"When", "Each", text, none});
    values_.intervalTime = TimeOfDay::Parse(text);
  } else {
    keys.push_back({"When", "Each", kUnsetTime, none});
    values_.intervalTime = TimeOfDay{};
  }
  keys.push_back({"When", "Default", controls_.AlwaysAtSelected() ? kFalse : kTrue, none});
  int days = 0;
  if (!controls_.DailySelected()) {
    std::array<bool, 8> weekdays{};
    for (int day = 1; day <= 7; ++day) weekdays[day] = controls_.WeekdayTicked(day);
    days = DayMask(weekdays);
  }
  keys.push_back({"When", "Days", std::to_string(days), none});
  keys.push_back({"Log", "Save", BoolText(controls_.SaveLog()), none});
  keys.push_back({"Backup", "Incremental", BoolText(controls_.Incremental()), none});
  keys.push_back({"Destiny", "Dir", controls_.DestinationText(), none});

  std::vector<std::string> entries = controls_.SelectionEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    keys.push_back({"Entries", std::to_string(i), entries[i], i == 0 ? none : entries[i - 1]});

  // The file stays 8-bit, as older copies of the program read it, while every
  // value fits the code page. Otherwise it is UTF-16LE: a new file that holds
  // only the byte-order mark, which the profile functions then keep, so no
  // name turns into question marks.
  bool fits = true;
  for (const Key& k : keys) fits = fits && fs_.ToAnsi(k.value).exact;
  if (!fits) {
    std::unique_ptr<TextFile> created = fs_.CreateText(file);
    created->Write(kUtf16ByteOrderMark);
    created->Close();
  }

  for (const Key& k : keys)
    if (!profile_.Write(file, k.section, k.key, k.value)) throw WriteRefused{k.lastSavedEntry};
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
