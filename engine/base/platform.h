#pragma once
// The few narrow interfaces through which the engine reaches the outside.
// Every failure is thrown as a NumberedError carrying one of the program's
// numbers (engine/numbered_error.h); nothing else of the operating system
// reaches the engine.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/name_list.h"

namespace pelvar {

// Attribute bits as the file system reports them.
enum FileAttribute : int {
  kReadOnly = 1,
  kHidden = 2,
  kSystem = 4,
  kVolumeLabel = 8,
  kDirectory = 16,
  kArchive = 32,
};

enum class ListFilter {
  // Ordinary files only (read-only and archive ones included); never
  // directories, hidden or system files, nor the volume label.
  kPlainFiles,
  // Ordinary files and directories alike ("." and ".." included).
  kFilesAndDirectories,
  // Every entry, hidden and system ones too ("." and ".." included).
  kEverything,
};

// The longest path the program takes (in UTF-16 units, as the platform's
// long-path form counts); settings values load whole up to this length.
inline constexpr std::size_t kLongestPath = 32767;

// Text in the system's 8-bit ("ANSI") code page, as the program's 8-bit files
// hold it.
struct AnsiText {
  std::string bytes;  // a character the code page lacks is written '?'
  bool exact = true;  // every character had its place
};

// A text file open for writing; its bytes are written exactly as given.
class TextFile {
 public:
  virtual ~TextFile() = default;
  virtual void Write(const std::string& text) = 0;
  virtual void Close() = 0;
};

// A moment as the file system keeps it: 100-nanosecond steps since
// 1601-01-01 00:00 UTC (the platform's own count, so nothing is lost on the
// way to the engine and back).
using FileTime = std::uint64_t;

// One entry of a listing with its details.
struct FileDetails {
  std::string name;
  std::int64_t length = 0;
  FileTime lastWrite = 0;
  int attributes = 0;  // 0 for a file with none of the bits
};

// --- Kept copies (FileSystem::Stamp, FileSystem::FreeSpace) ---
// A file's length and last-write time, as the file system reports them.
struct FileStamp {
  std::int64_t length = 0;
  FileTime lastWrite = 0;
  int attributes = 0;  // told with it; no part of the sameness
  bool operator==(const FileStamp& o) const { return length == o.length && lastWrite == o.lastWrite; }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

// A volume's free bytes (those this user may take) and its whole size.
struct VolumeSpace {
  std::uint64_t free = 0;
  std::uint64_t total = 0;
};
// --- end of kept copies ---

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Names (not paths) of the entries matching a pattern such as
  // "C:\Data\*.*", in the order the file system lists them. A pattern that
  // matches nothing, or names a directory that does not exist, yields none.
  virtual std::vector<std::string> List(const std::string& pattern, ListFilter filter) = 0;
  // Runs `work`, which makes calls of this file system and nothing else (no
  // message, no window), calling `pulse` now and then however long a single
  // call takes (a folder of many thousand files read or looked through), so
  // the window can answer meanwhile. What `work` throws reaches the caller.
  virtual void Patiently(const std::function<void()>& work, const std::function<void()>& pulse) {
    (void)pulse;
    work();
  }
  // The listing in one compact list, patiently.
  virtual NameList ListPatiently(const std::string& pattern, ListFilter filter, const std::function<void()>& pulse) {
    NameList names;
    Patiently([&] { names = NameList(List(pattern, filter)); }, pulse);
    return names;
  }
  // Copies a file, overwriting the destination.
  virtual void Copy(const std::string& from, const std::string& to) = 0;
  // Copies a file to a name that is not taken yet; false, copying nothing,
  // when `to` exists. A copy that fails part-way may leave a part of it.
  virtual bool CopyIfAbsent(const std::string& from, const std::string& to) = 0;
  // --- Copies the program reads and writes itself ---
  // Copies `from` to `to` block by block (a MiB or more at a time), handing
  // each block to `written` once it is written, so the caller sees every
  // byte the copy holds without reading it again. The source is opened
  // sharing reads, writes and deletes with other programs, so a file another
  // program has open for writing is read all the same. `to` gets the
  // source's last-write time and attributes. With `overwrite` false it gives
  // false, copying nothing, when `to` exists. `source` takes the source's
  // length and last-write time as it was opened and as it was once its last
  // byte was read: a file written meanwhile shows a difference. Failures as
  // Copy's: the source's marked as such; a copy that fails part-way may
  // leave a part of it.
  struct SourceStamps {
    FileStamp opened;
    FileStamp read;
  };
  virtual bool CopyInBlocks(const std::string& from, const std::string& to, bool overwrite,
                            const std::function<void(const char* bytes, std::size_t size)>& written,
                            SourceStamps* source) = 0;
  // --- end of the program's own copies ---
  virtual int GetAttributes(const std::string& path) = 0;
  // A value the file system cannot take (negative, for example) fails with 5.
  virtual void SetAttributes(const std::string& path, int attributes) = 0;
  virtual std::int64_t FileLength(const std::string& path) = 0;
  // Fails when the target exists.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Moves a file to `to` in one step, over the file there if there is one,
  // written through to disk.
  virtual void Replace(const std::string& from, const std::string& to) = 0;
  virtual void Delete(const std::string& path) = 0;
  // Makes one directory; fails when the name is taken or its parent is missing.
  virtual void MakeDirectory(const std::string& path) = 0;
  // Removes an empty directory.
  virtual void RemoveEmptyDirectory(const std::string& path) = 0;
  // Opens a text file for writing, truncating it.
  virtual std::unique_ptr<TextFile> CreateText(const std::string& path) = 0;
  // A file's bytes, whole.
  virtual std::string ReadBytes(const std::string& path) = 0;
  // Whether a new file can be made in the directory `dir` (with or without
  // its trailing backslash): makes one of a name of its own and removes it
  // at once. Throws why not.
  virtual void ProbeNewFile(const std::string& dir) = 0;
  // Names, paths and texts are UTF-8 inside the program; this is the same
  // text in the code page of the 8-bit files.
  virtual AnsiText ToAnsi(const std::string& text) = 0;
  // The form in which the file system tells names apart: two names (or
  // paths) are one file's when their folded forms are equal. Folding works
  // character by character, so the folded name is the end of the folded path.
  virtual std::string FoldCase(const std::string& name) = 0;

  // ---- Details and last-write times, for the restore ----
  // The entries matching `pattern`, as List gives them, each with its
  // length, last-write time and attributes, in one listing (one call per
  // folder, not one per file). A pattern without wildcards gives the one
  // file of that name, if it is there.
  virtual std::vector<FileDetails> ListDetails(const std::string& pattern, ListFilter filter) = 0;
  // The same entries handed to `take` one at a time as they are read, none
  // of them held: a folder of many thousand entries costs no list of them.
  virtual void ListEachDetails(const std::string& pattern, ListFilter filter,
                               const std::function<void(const FileDetails&)>& take) {
    for (const FileDetails& entry : ListDetails(pattern, filter)) take(entry);
  }
  // Sets a file's last-write time. (A copy keeps its source's time by itself.)
  virtual void SetLastWriteTime(const std::string& path, FileTime time) = 0;
  // ---- end of the restore's block ----
  // --- Kept copies: what a replaced copy is told apart by, and room left --
  // A file's length and last-write time in one look (the time as the file
  // system counts it; only its equality matters). A folder fails with 75.
  virtual FileStamp Stamp(const std::string& path) = 0;
  // The bytes free to this user on the volume of `dir` and the volume's size.
  virtual VolumeSpace FreeSpace(const std::string& dir) = 0;
  // Gives the file `existing` the second name `link` on its volume: both
  // names then stand for one file, its bytes and attributes shared, until one
  // of them is moved over or deleted. False, making nothing, where the volume
  // keeps no second names (FAT drives, some shares); fails when `link` is
  // taken or its folder is missing.
  virtual bool HardLink(const std::string& existing, const std::string& link) {
    (void)existing;
    (void)link;
    return false;
  }
  // --- end of kept copies ---

  // --- Reading a copy back ---
  // Hands a file's bytes to `take` a block at a time (1 MiB, the last one
  // shorter; none for an empty file), read front to back, while others may
  // read, write and delete it. A file that is not there fails with 53.
  virtual void ReadInBlocks(const std::string& path,
                            const std::function<void(const char* bytes, std::size_t size)>& take) = 0;
  // --- end of reading a copy back ---
};

// One key of an initialisation file, with the profile API's semantics: a
// bare file name is looked up in the Windows directory, a full path is used
// as it is; a missing key reads as the empty text; values come back whole up
// to kLongestPath characters. Reads take 8-bit and UTF-16 files alike; writes
// keep the file's encoding (a new file is 8-bit).
class Profile {
 public:
  virtual ~Profile() = default;
  virtual std::string Read(const std::string& file, const std::string& section,
                           const std::string& key) = 0;
  // False when the write was refused.
  virtual bool Write(const std::string& file, const std::string& section,
                     const std::string& key, const std::string& value) = 0;
  // The Windows directory, as reported by the platform (no trailing backslash added).
  virtual std::string WindowsDirectory() = 0;
};

// The folders the platform keeps for the user who runs the program, without
// a trailing backslash; empty when it names none.
class KnownFolders {
 public:
  virtual ~KnownFolders() = default;
  // The roaming application data (%APPDATA%).
  virtual std::string RoamingAppData() = 0;
  // The local application data (%LOCALAPPDATA%).
  virtual std::string LocalAppData() = 0;
};

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int weekday = 7;  // 1 for Sunday through 7 for Saturday
};

// The current date and time and the user's regional formats.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
  // Regional short date, a space, long time.
  virtual std::string GeneralDate(const DateTime& when) = 0;
  virtual std::string ShortTime(const DateTime& when) = 0;
  virtual std::string ShortDate(const DateTime& when) = 0;
  // Two decimals with the user's thousands separator: 0.00, 12.50, 1,234.57.
  virtual std::string StandardNumber(double value) = 0;
  // Milliseconds from some fixed moment, never going back; cheap enough to
  // ask once per file.
  virtual std::uint64_t Milliseconds() = 0;
  // Waits about `milliseconds`.
  virtual void Pause(int milliseconds) = 0;
};

enum class Icon { kNone, kCritical, kExclamation, kQuestion };
enum class Buttons {
  kOk,
  kYesNo,
  // A question about one file of a run: Yes tries again, No passes over the
  // file, Cancel stops the run.
  kYesNoCancel,
};
enum class Answer { kOk, kYes, kNo, kCancel };

inline constexpr const char* kAppTitle = "Pelvar Backup";

// One modal message box.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual Answer Show(const std::string& text, Icon icon, Buttons buttons,
                      const std::string& title = kAppTitle) = 0;
};

// How far a run is, as the window shows it: the bar (by bytes, 0 to
// kProgressScale), its line, the time left and the tray tip's second line.
struct RunProgressShown {
  static constexpr int kProgressScale = 10000;
  int bar = 0;
  std::string line;      // "1,234 of 40,000 files, 512.3 of 2,048.0 Mb"
  std::string timeLeft;  // "About 3 minutes left"; empty in the first seconds
  std::string tipLine;   // "Backing up: 45 %, about 3 minutes left"
  bool operator==(const RunProgressShown& o) const {
    return bar == o.bar && line == o.line && timeLeft == o.timeLeft && tipLine == o.tipLine;
  }
  bool operator!=(const RunProgressShown& o) const { return !(*this == o); }
};

// What the engine and the window's reactions drive in the window itself: a
// run, an add to the selection and a save.
class RunView {
 public:
  virtual ~RunView() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Repaint() = 0;
  virtual void ShowTab(int index) = 0;
  // The Progress tab's labels 10 to 14.
  virtual void SetProgressLabel(int label, const std::string& text) = 0;
  virtual void SetBusyPointer(bool busy) = 0;
  // Lets the window process the events waiting for it.
  virtual void LetPendingEventsRun() = 0;
  // Minimizes the window, which hides it in the tray.
  virtual void Minimize() = 0;
  // How far the run is: the bar, its lines, the tray tip and the taskbar.
  virtual void ShowRunProgress(const RunProgressShown& shown) { (void)shown; }
  // The run is over: the tray tip and the taskbar say again what they said
  // before it; the bar and its line keep the last state.
  virtual void EndRunProgress() {}
  // A restore or a check beside the window: the tray tip's second line says
  // how far it is ("Restoring: 45 %"); empty: it is over, and the tip says
  // again what it said before.
  virtual void ShowWorkProgress(const std::string& tipLine) { (void)tipLine; }
};

// The tray icon's balloon: what the user should learn while the window is hidden.
class TrayNotice {
 public:
  virtual ~TrayNotice() = default;
  virtual void ShowBalloon(const std::string& title, const std::string& text) = 0;

  // --- What stands after a scheduled run that met trouble ---
  // The tray icon's tip and the Progress tab say `text` (what the run's
  // balloon said) until a run copies everything; empty: nothing stands.
  virtual void ShowStandingTrouble(const std::string& text) = 0;
};

}  // namespace pelvar
