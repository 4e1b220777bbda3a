#include "engine/job/settings_store.h"

#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/job/day_mask.h"
#include "engine/job/keep_days.h"
#include "engine/base/numbered_error.h"
#include "engine/job/profile_encoding.h"
#include "engine/job/time_of_day.h"

namespace pelvar {

namespace {
constexpr const char* kInitializingTitle = "Initializing!";
constexpr const char* kFalse = "False";
constexpr const char* kTrue = "True";
constexpr const char* kUnsetTime = "???";

const char* BoolText(bool value) { return value ? kTrue : kFalse; }
}  // namespace

// A write the profile refused: the settings file cannot take it.
struct SettingsStore::WriteRefused {
  std::string lastSavedEntry;
};

SettingsStore::SettingsStore(Profile& profile, FileSystem& fs, Prompter& prompter, Clock& clock,
                             JobViews views, JobValues& values, DataFolder* folder)
    : profile_(profile), fs_(fs), prompter_(prompter), clock_(clock), schedule_(views.schedule),
      selection_(views.selection), destination_(views.destination), values_(values), folder_(folder) {}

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
  Initializing([&] { value = profile_.Read(readFile_, section, key); });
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
  // Then the folder of the job, the log and the record, once.
  if (folder_) folder_->Choose(values_.windowsDir);
  values_.dataDir = Dir();
  const std::string ini = values_.dataDir + kSettingsFileName;
  const std::string bak = values_.dataDir + kSafetyCopyName;
  readFile_ = SettingsName();

  // 2. A lost settings file comes back from the safety copy. Moving in, the
  // job is read where it was kept, and that place is never written.
  Initializing([&] {
    if (folder_ && folder_->MovingIn()) {
      const std::string& from = folder_->Source();
      readFile_ = FileExists(from + kSettingsFileName) ? from + kSettingsFileName : from + kSafetyCopyName;
      return;
    }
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
  LoadKeepDays();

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
      value = profile_.Read(readFile_, "Entries", std::to_string(k));
    } catch (const NumberedError& e) {
      prompter_.Show(std::to_string(e.Number()) + "\n\n" + e.Description(), Icon::kCritical,
                     Buttons::kOk, kInitializingTitle);
      return;
    }
    if (value.empty()) return;
    Initializing([&] { selection_.AddEntry(value); });
  }
}

// A file without the section (every one from before it) keeps the default;
// a bad value is told as a bad weekday number is, and the default stays.
void SettingsStore::LoadKeepDays() {
  const std::string value = Read(kKeepDaysSection, kKeepDaysKey);
  int days = kDefaultKeepDays;
  Initializing([&] { days = KeepDaysFromStored(value); });
  Initializing([&] { destination_.SetKeepDays(days); });
}

// Writes the whole job into `file` (as the profile names it; `path` is its
// full path), in the order of the file's sections. Throws WriteRefused or
// NumberedError. `keepsWhatIsWritten`: a refusal names the entry saved last;
// otherwise (a file that is thrown away on failure) it names none.
void SettingsStore::WriteAll(const std::string& file, const std::string& path, bool keepsWhatIsWritten) {
  struct Key {
    const char* section;
    std::string key, value, lastSavedEntry;
  };
  const std::string none = "(none)";
  std::vector<Key> keys;

  std::string text = schedule_.TimeBoxText(TimeBox::kStartTime);
  if (text != kEmptyTimeText) {
    keys.push_back({"When", "AlwaysAt", text, none});
    values_.alwaysAtTime = TimeOfDay::Parse(text);
  } else {
    keys.push_back({"When", "AlwaysAt", kUnsetTime, none});
    values_.alwaysAtTime = TimeOfDay{};
  }
  text = schedule_.TimeBoxText(TimeBox::kInterval);
  if (text != kEmptyTimeText) {
    keys.push_back({"When", "Each", text, none});
    values_.intervalTime = TimeOfDay::Parse(text);
  } else {
    keys.push_back({"When", "Each", kUnsetTime, none});
    values_.intervalTime = TimeOfDay{};
  }
  const bool alwaysAt = schedule_.IsOptionSelected(ScheduleOption::kAlwaysAt);
  keys.push_back({"When", "Default", alwaysAt ? kFalse : kTrue, none});
  int days = 0;
  if (!schedule_.IsOptionSelected(ScheduleOption::kDaily)) {
    std::array<bool, 8> weekdays{};
    for (int day = 1; day <= 7; ++day) weekdays[day] = schedule_.IsWeekdayTicked(day);
    days = DayMask(weekdays);
  }
  keys.push_back({"When", "Days", std::to_string(days), none});
  keys.push_back({"Log", "Save", BoolText(schedule_.SaveLog()), none});
  keys.push_back({"Backup", "Incremental", BoolText(schedule_.Incremental()), none});
  keys.push_back({"Destiny", "Dir", destination_.DestinationText(), none});

  std::vector<std::string> entries = EntryTexts(selection_);
  for (size_t i = 0; i < entries.size(); ++i)
    keys.push_back({"Entries", std::to_string(i), entries[i],
                    i == 0 || !keepsWhatIsWritten ? none : entries[i - 1]});
  // A section of its own after the others.
  keys.push_back({kKeepDaysSection, kKeepDaysKey, std::to_string(destination_.KeepDays()),
                  entries.empty() || !keepsWhatIsWritten ? none : entries.back()});

  // A file that is already there (held by another program, written in
  // place) keeps its encoding.
  std::vector<std::string> values;
  for (const Key& k : keys) values.push_back(k.value);
  if (!FitsCodePage(fs_, values) && !Present(path)) StartUtf16Profile(fs_, path);

  for (const Key& k : keys)
    if (!profile_.Write(file, k.section, k.key, k.value)) throw WriteRefused{k.lastSavedEntry};
}

bool SettingsStore::Present(const std::string& path) {
  try {
    fs_.GetAttributes(path);
    return true;
  } catch (const NumberedError&) {
    return false;
  }
}

namespace {
// A file another program holds is let go soon: a few tries within about a second.
constexpr int kReplacePauses[] = {50, 100, 200, 400};
}  // namespace

bool SettingsStore::Removed(const std::string& path) {
  try {
    fs_.Delete(path);
    return true;
  } catch (const NumberedError& e) {
    if (e.Number() == kFileNotFound) return true;
  }
  // A read-only leftover of our own is let go of.
  try {
    fs_.SetAttributes(path, fs_.GetAttributes(path) & ~kReadOnly);
    fs_.Delete(path);
    return true;
  } catch (const NumberedError&) {
    return false;
  }
}

bool SettingsStore::IsReadOnly(const std::string& path) {
  try {
    return (fs_.GetAttributes(path) & kReadOnly) != 0;
  } catch (const NumberedError&) {
    return false;
  }
}

bool SettingsStore::ReplaceWithRetries(const std::string& from, const std::string& to) {
  for (size_t attempt = 0;; ++attempt) {
    try {
      fs_.Replace(from, to);
      return true;
    } catch (const NumberedError& e) {
      if (e.Number() != kPermissionDenied || attempt == std::size(kReplacePauses)) return false;
    }
    clock_.Pause(kReplacePauses[attempt]);
  }
}

std::string SettingsStore::Dir() const { return folder_ ? folder_->Dir() : values_.windowsDir; }

// The profile finds the bare name in the Windows directory, as ever; any
// other folder's file is named in full.
std::string SettingsStore::SettingsName() const {
  return Dir() == values_.windowsDir ? std::string(kSettingsFileName) : Dir() + kSettingsFileName;
}

// Each save the user asks for says so when the folder takes no file at all.
bool SettingsStore::FolderRefuses() { return folder_ && folder_->Refuses(DataFolder::Tell::kEachTime); }

// Moving in: the old place's safety copy, or else its settings file (which
// the rename would have made the safety copy), becomes the safety copy here.
void SettingsStore::CarrySafetyCopy(const std::string& bak) {
  const std::string& from = folder_->Source();
  try {
    for (const char* name : {kSafetyCopyName, kSettingsFileName}) {
      if (!FileExists(from + name)) continue;
      fs_.CopyIfAbsent(from + name, bak);
      return;
    }
  } catch (const NumberedError&) {
    // As a failed rename: the save goes on without one.
  }
}

void SettingsStore::ShowFailure(const NumberedError& e) {
  prompter_.Show(std::to_string(e.Number()) + "\n" + e.Description(), Icon::kCritical, Buttons::kOk);
}

void SettingsStore::ShowIniFull(const std::string& lastSavedEntry) {
  prompter_.Show(std::string("INI file full.") + "\n" + "Last saved entry: " + lastSavedEntry, Icon::kCritical,
                 Buttons::kOk);
}

// The writes straight into the settings file, used when it cannot be
// replaced whole: a failure leaves the keys written before it.
bool SettingsStore::SaveInPlace(const std::string& ini) {
  try {
    fs_.Delete(ini);
  } catch (const NumberedError&) {
    // Held or read-only: the writes go into the file as it is.
  }
  return Wrote(SettingsName(), ini, true);
}

bool SettingsStore::Wrote(const std::string& file, const std::string& path, bool keepsWhatIsWritten) {
  try {
    WriteAll(file, path, keepsWhatIsWritten);
    return true;
  } catch (const WriteRefused& refused) {
    if (!FolderRefuses()) ShowIniFull(refused.lastSavedEntry);
  } catch (const NumberedError& e) {
    if (!FolderRefuses()) ShowFailure(e);
  }
  return false;
}

// The new file is built whole beside the old one and put in its place only
// when every write went through, so a failed save leaves the old file as it
// was. Where it cannot be put in place (the file is held, read-only, or a
// directory stands there), the writes go into the file itself, as they
// always could.
bool SettingsStore::SaveSettings() {
  const std::string dir = Dir();
  const std::string ini = dir + kSettingsFileName;
  const std::string bak = dir + kSafetyCopyName;
  const std::string fresh = dir + kNewSettingsName;
  auto discardFresh = [&] {
    try {
      fs_.Delete(fresh);
    } catch (const NumberedError&) {
    }
  };

  // The user's folder is made when it is first needed.
  if (folder_) {
    try {
      folder_->Make();
    } catch (const NumberedError&) {
      if (FolderRefuses()) return false;
    }
  }

  // A leftover of an earlier save would mix its keys into the new file; a
  // read-only settings file is never replaced by a writable one.
  const bool whole = Removed(fresh) && !IsReadOnly(ini);
  if (whole && !Wrote(fresh, fresh, false)) {
    discardFresh();
    return false;
  }

  // The old file becomes the safety copy only while there is none: the
  // rename fails on an existing one, which stays as it is.
  try {
    fs_.Rename(ini, bak);
  } catch (const NumberedError&) {
  }
  if (folder_ && folder_->MovingIn()) CarrySafetyCopy(bak);
  bool saved = false;
  if (whole) {
    saved = ReplaceWithRetries(fresh, ini);
    if (!saved) discardFresh();
  }
  if (!saved) saved = SaveInPlace(ini);
  if (saved && folder_) folder_->MovedIn();
  return saved;
}

}  // namespace pelvar
