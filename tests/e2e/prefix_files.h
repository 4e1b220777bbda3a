#pragma once
// Files of the Wine prefix the program and the tests share: the job's files in
// the Windows directory and small source/destination trees under C:\e2e.
// Paths and names are UTF-8, as in the program.

#include <map>
#include <string>
#include <vector>

namespace pelvar::e2e {

// The Windows directory, with a trailing backslash.
std::string WindowsDir();
std::string SettingsPath();   // Vuvuver.ini
std::string SafetyCopyPath(); // Vuvuver.bak
std::string LogPath();        // Log Vuvuver.txt
std::string ScheduleRecordPath();  // Vuvuver Schedule.ini
// The user's own folder of the program (%APPDATA%\Pelvar Backup), with a
// trailing backslash: where the files live when the Windows directory
// refuses them.
std::string UserFolder();

// Removes the settings file, its safety copy, the run log and the schedule
// record, in the Windows directory and in the user's folder (and that folder).
void RemoveJobFiles();

bool FileExists(const std::string& path);
bool ReadFileBytes(const std::string& path, std::string* bytes);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool MakeDirs(const std::string& path);
void RemoveTree(const std::string& path);
// Creates `root` with the given files (relative path -> content) and their directories.
bool MakeTree(const std::string& root, const std::map<std::string, std::string>& files);
// Names of the plain files directly in `dir`, sorted.
std::vector<std::string> FilesIn(const std::string& dir);
// Names of the folders directly in `dir`, sorted, without "." and "..".
std::vector<std::string> FoldersIn(const std::string& dir);

// One key=value line of a profile file, with the section it stands in.
struct IniLine {
  std::string section, key, value;
  bool operator==(const IniLine& o) const {
    return section == o.section && key == o.key && value == o.value;
  }
};
// The lines of a profile file in file order; blank lines and comments dropped.
std::vector<IniLine> ParseIni(const std::string& text);
std::string FormatIni(const std::vector<IniLine>& lines);

// Lines of a text file split on CR LF; `bare_lf` is set when a lone LF occurs.
std::vector<std::string> SplitCrLf(const std::string& text, bool* bare_lf);

// Local time as the masked time box shows it ("07:30"), `plus_minutes` from now.
std::string LocalHhMm(int plus_minutes, int* seconds_now = nullptr);
// Today in the user's short date format.
std::string ShortDateToday();

}  // namespace pelvar::e2e
