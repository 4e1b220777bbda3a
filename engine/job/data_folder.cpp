#include "engine/job/data_folder.h"

#include "engine/base/numbered_error.h"
#include "engine/job/settings_store.h"

namespace pelvar {
namespace {

constexpr const char* kCannotWrite = "Pelvar Backup cannot write in its folder";
constexpr const char* kWhatFollows =
    "The job stays in the window as it is, but it is not saved, and backups run without a log.";

std::string WithBackslash(std::string dir) {
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

// Where Windows kept the writes of a program it virtualized: the same path
// under %LOCALAPPDATA%\VirtualStore, without its drive.
std::string VirtualStoreOf(const std::string& localAppData, const std::string& windowsDir) {
  if (localAppData.empty() || windowsDir.size() < 3 || windowsDir[1] != ':') return "";
  return WithBackslash(localAppData) + "VirtualStore" + windowsDir.substr(2);
}

template <typename Ask>
std::string Asked(Ask&& ask) {
  try {
    return ask();
  } catch (const NumberedError&) {
    return "";
  }
}

}  // namespace

// As the settings load counts a file: a hidden or system one is missing.
bool DataFolder::Exists(const std::string& path) {
  try {
    return !fs_.List(path, ListFilter::kPlainFiles).empty();
  } catch (const NumberedError&) {
    return false;
  }
}

bool DataFolder::HoldsJob(const std::string& dir) {
  return Exists(dir + kSettingsFileName) || Exists(dir + kSafetyCopyName);
}

bool DataFolder::Writable(const std::string& dir) {
  try {
    fs_.ProbeNewFile(dir);
    return true;
  } catch (const NumberedError&) {
    return false;
  }
}

void DataFolder::Choose(const std::string& windowsDir) {
  dir_ = source_ = windowsDir;
  const std::string roaming = Asked([&] { return known_.RoamingAppData(); });
  if (roaming.empty()) return;  // no folder of the user's own: as ever
  const std::string user = WithBackslash(roaming) + kUserFolderName + "\\";
  if (Exists(user + kSettingsFileName)) {
    dir_ = source_ = user;
    return;
  }
  if (Writable(windowsDir)) return;
  dir_ = source_ = user;
  // Its Vuvuver.ini was looked for above.
  if (Exists(user + kSafetyCopyName)) return;
  // Moving in: read where the job was kept before, the Windows directory
  // first, then the copy Windows kept of it for a virtualized program.
  if (HoldsJob(windowsDir)) {
    source_ = windowsDir;
    return;
  }
  const std::string store = VirtualStoreOf(Asked([&] { return known_.LocalAppData(); }), windowsDir);
  if (!store.empty() && HoldsJob(store)) source_ = store;
}

void DataFolder::Make() {
  if (dir_.size() < 2) return;
  const std::string path = dir_.substr(0, dir_.size() - 1);
  if (path.back() == ':') return;  // a drive's root
  try {
    if (fs_.GetAttributes(path) & kDirectory) return;
  } catch (const NumberedError&) {
    // Missing: made below.
  }
  fs_.MakeDirectory(path);
}

bool DataFolder::Refuses(Tell tell) {
  try {
    Make();
    fs_.ProbeNewFile(dir_);
    return false;
  } catch (const NumberedError& why) {
    if (tell == Tell::kEachTime || !told_) {
      told_ = true;
      const std::string shown = dir_.size() > 3 && dir_.back() == '\\' ? dir_.substr(0, dir_.size() - 1) : dir_;
      prompter_.Show(std::string(kCannotWrite) + "\n" + shown + "\n\n" + std::to_string(why.Number()) + ": " +
                         why.Description() + "\n\n" + kWhatFollows,
                     Icon::kCritical, Buttons::kOk);
    }
    return true;
  }
}

}  // namespace pelvar
