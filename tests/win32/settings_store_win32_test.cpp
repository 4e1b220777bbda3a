#include "engine/job/settings_store.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/win32/file_system_win32.h"
#include "platform/win32/profile_win32.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_job_views.h"
#include "tests/fakes/scripted_prompter.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using fakes::FakeClock;
using fakes::FakeJobViews;
using fakes::ScriptedPrompter;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The real profile functions, with the writes of some keys refused as a full
// file would refuse them (as root under Wine every real file takes writes).
class RefusingProfile : public Profile {
 public:
  std::set<std::string> refuse;  // "Section/Key"
  std::string Read(const std::string& file, const std::string& section, const std::string& key) override {
    return real_.Read(file, section, key);
  }
  bool Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) override {
    if (refuse.count(section + "/" + key)) return false;
    return real_.Write(file, section, key, value);
  }
  std::string WindowsDirectory() override { return real_.WindowsDirectory(); }

 private:
  ProfileWin32 real_;
};

struct Window {
  JobValues values;
  FakeJobViews controls{values};
};

// Works on the real settings files in the Windows directory; whatever was
// there is put aside for the test and brought back afterwards.
class SettingsStoreWin32 : public ::testing::Test {
 protected:
  RefusingProfile profile;
  FileSystemWin32 fs;
  ScriptedPrompter prompter;
  FakeClock clock;
  TempDir aside;
  std::string windows = profile.WindowsDirectory() + "\\";
  std::string ini = windows + kSettingsFileName, bak = windows + kSafetyCopyName,
              fresh = windows + kNewSettingsName;

  void SetUp() override {
    for (const std::string* path : {&ini, &bak, &fresh}) {
      SetFileAttributesA(path->c_str(), FILE_ATTRIBUTE_NORMAL);
      MoveFileA(path->c_str(), (aside / Name(*path)).c_str());
    }
  }
  void TearDown() override {
    for (const std::string* path : {&ini, &bak, &fresh}) {
      SetFileAttributesA(path->c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(path->c_str());
      RemoveDirectoryA(path->c_str());
      MoveFileA((aside / Name(*path)).c_str(), path->c_str());
    }
  }
  static std::string Name(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

  void Load(Window& w) { SettingsStore(profile, fs, prompter, clock, w.controls.Views(), w.values).LoadSettings(); }
  bool Save(Window& w) {
    w.values.windowsDir = windows;
    return SettingsStore(profile, fs, prompter, clock, w.controls.Views(), w.values).SaveSettings();
  }
  static void FillJob(Window& w, const std::string& firstEntry = "C:\\Docs\\*.*") {
    w.controls.startTime = "07:30";
    w.controls.SelectOrEach();
    w.controls.interval = "01:45";
    w.controls.SetWeekdayTicked(1, true);
    w.controls.SetWeekdayTicked(7, true);
    w.controls.incremental = true;
    w.controls.text1 = "D:\\Backup";
    w.controls.selection.AddEntry(firstEntry);
    w.controls.selection.AddEntry("C:\\a.txt");
  }
};

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

TEST_F(SettingsStoreWin32, SavedFileHasTheSectionsKeysAndValuesInOrder) {
  Window w;
  FillJob(w);
  w.controls.interval = "__:__";
  ASSERT_TRUE(Save(w));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(ReadBytes(ini), Lines({"[When]", "AlwaysAt=07:30", "Each=???", "Default=True", "Days=65",
                                   "[Log]", "Save=True", "[Backup]", "Incremental=True", "[Destiny]",
                                   "Dir=D:\\Backup", "[Entries]", "0=C:\\a.txt", "1=C:\\Docs\\*.*",
                                   "[Versions]", "Days=30"}));
  EXPECT_EQ(GetFileAttributesA(fresh.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SettingsStoreWin32, SavedJobLoadsBackThroughTheBareFileName) {
  Window w;
  FillJob(w);
  ASSERT_TRUE(Save(w));
  Window next;
  Load(next);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(next.values.windowsDir, windows);
  EXPECT_FALSE(next.values.firstRun);
  EXPECT_EQ(next.controls.startTime, "07:30");
  EXPECT_EQ(next.values.alwaysAtTime, (TimeOfDay{7, 30}));
  EXPECT_EQ(next.values.intervalTime, (TimeOfDay{1, 45}));
  EXPECT_TRUE(next.values.intervalIsDefault);
  EXPECT_FALSE(next.controls.daily);
  EXPECT_TRUE(next.controls.weekdays[1]);
  EXPECT_TRUE(next.controls.weekdays[7]);
  EXPECT_FALSE(next.controls.weekdays[2]);
  EXPECT_TRUE(next.controls.incremental);
  EXPECT_TRUE(next.controls.saveLog);
  EXPECT_EQ(next.values.destinationDir, "D:\\Backup");
  EXPECT_EQ(next.controls.text1, "D:\\Backup");
  EXPECT_EQ(next.controls.selection.Texts(), (std::vector<std::string>{"C:\\a.txt", "C:\\Docs\\*.*"}));
}

TEST_F(SettingsStoreWin32, LongValueComesBackWholeAndMissingKeysReadEmpty) {
  std::string longEntry = "C:\\";
  while (longEntry.size() < 300) longEntry += "abcdefghij";
  ASSERT_TRUE(WriteBytes(ini, Lines({"[When]", "AlwaysAt=08:15", "[Entries]"}) + "0=" + longEntry +
                                  "\r\n" + Lines({"2=C:\\after-the-gap.txt"})));
  Window w;
  Load(w);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(w.values.alwaysAtTime, (TimeOfDay{8, 15}));
  EXPECT_EQ(w.controls.interval, "__:__");
  EXPECT_FALSE(w.values.intervalIsDefault);
  EXPECT_TRUE(w.controls.daily);
  EXPECT_EQ(w.values.destinationDir, "");
  EXPECT_EQ(w.controls.selection.Texts(), std::vector<std::string>{longEntry});
}

TEST_F(SettingsStoreWin32, SafetyCopyIsRestoredWhenTheSettingsFileIsGone) {
  const std::string saved = Lines({"[Destiny]", "Dir=E:\\Kept", "[Entries]", "0=C:\\kept.txt"});
  ASSERT_TRUE(WriteBytes(bak, saved));
  Window w;
  Load(w);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(w.values.firstRun);
  EXPECT_EQ(ReadBytes(ini), saved);
  EXPECT_EQ(ReadBytes(bak), saved);
  EXPECT_EQ(w.values.destinationDir, "E:\\Kept");
  EXPECT_EQ(w.controls.selection.Texts(), std::vector<std::string>{"C:\\kept.txt"});
}

TEST_F(SettingsStoreWin32, NeitherFileIsAFirstRun) {
  Window w;
  Load(w);
  EXPECT_TRUE(w.values.firstRun);
  EXPECT_EQ(GetFileAttributesA(ini.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SettingsStoreWin32, SecondSaveMakesTheSafetyCopyWhichLaterSavesKeep) {
  Window first;
  FillJob(first, "C:\\First\\*.*");
  ASSERT_TRUE(Save(first));
  EXPECT_EQ(GetFileAttributesA(bak.c_str()), INVALID_FILE_ATTRIBUTES);
  const std::string firstBytes = ReadBytes(ini);

  Window second;
  FillJob(second, "C:\\Second\\*.*");
  ASSERT_TRUE(Save(second));
  EXPECT_EQ(ReadBytes(bak), firstBytes);
  EXPECT_NE(ReadBytes(ini).find("C:\\Second\\*.*"), std::string::npos);

  Window third;
  FillJob(third, "C:\\Third\\*.*");
  ASSERT_TRUE(Save(third));
  EXPECT_EQ(ReadBytes(bak), firstBytes);
  const std::string thirdBytes = ReadBytes(ini);
  EXPECT_NE(thirdBytes.find("C:\\Third\\*.*"), std::string::npos);
  EXPECT_EQ(thirdBytes.find("C:\\Second"), std::string::npos);
  EXPECT_TRUE(prompter.shown.empty());
}

// The profile functions keep a copy of each file they touched; the new file
// of the last save must not bring that save's keys back into the next one.
TEST_F(SettingsStoreWin32, ShorterListInALaterSaveLeavesNoEntriesOfTheEarlierOne) {
  Window many;
  FillJob(many);
  for (const char* e : {"C:\\c.txt", "C:\\d.txt", "C:\\e.txt"}) many.controls.selection.AddEntry(e);
  ASSERT_TRUE(Save(many));
  ASSERT_NE(ReadBytes(ini).find("4=C:\\e.txt"), std::string::npos);
  Sleep(2100);  // the cache trusts a copy whose file time is over 2 s old

  Window few;
  few.controls.text1 = "D:\\";
  few.controls.selection.AddEntry("C:\\only.txt");
  ASSERT_TRUE(Save(few));
  EXPECT_EQ(ReadBytes(ini), Lines({"[When]", "AlwaysAt=???", "Each=???", "Default=False", "Days=0",
                                   "[Log]", "Save=True", "[Backup]", "Incremental=False", "[Destiny]",
                                   "Dir=D:\\", "[Entries]", "0=C:\\only.txt", "[Versions]", "Days=30"}));
  Window next;
  Load(next);
  EXPECT_EQ(next.controls.selection.Texts(), std::vector<std::string>{"C:\\only.txt"});
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SettingsStoreWin32, RefusedEntryWriteReportsAndLeavesTheFileUnchanged) {
  Window before;
  FillJob(before, "C:\\Before\\*.*");
  ASSERT_TRUE(Save(before));
  const std::string saved = ReadBytes(ini);

  Window w;
  FillJob(w, "C:\\Zeta\\*.*");
  w.controls.selection.AddEntry("C:\\b.txt");
  profile.refuse = {"Entries/2"};
  EXPECT_FALSE(Save(w));
  // Nothing of the new file was kept, so no entry is named as saved.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"INI file full.\nLast saved entry: (none)"});
  EXPECT_EQ(ReadBytes(ini), saved);
  EXPECT_EQ(GetFileAttributesA(bak.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(fresh.c_str()), INVALID_FILE_ATTRIBUTES);
}

// A directory left where the new file is built cannot make the save fail:
// the job goes into the settings file itself, as it always could.
TEST_F(SettingsStoreWin32, DirectoryWhereTheNewFileGoesIsNoReasonToFail) {
  ASSERT_TRUE(WriteBytes(ini, Lines({"[Entries]", "0=C:\\old.txt"})));
  ASSERT_TRUE(CreateDirectoryA(fresh.c_str(), nullptr));
  Window w;
  FillJob(w);
  EXPECT_TRUE(Save(w));
  EXPECT_TRUE(prompter.shown.empty()) << ::testing::PrintToString(prompter.Texts());
  Window next;
  Load(next);
  EXPECT_EQ(next.controls.selection.Texts(), (std::vector<std::string>{"C:\\a.txt", "C:\\Docs\\*.*"}));
  EXPECT_EQ(next.values.destinationDir, "D:\\Backup");
}

// Another program holds the settings file open without delete sharing: it
// cannot be replaced, so the save goes through the writes into the file.
TEST_F(SettingsStoreWin32, HeldSettingsFileIsSavedInPlace) {
  ASSERT_TRUE(WriteBytes(ini, Lines({"[Entries]", "0=C:\\old.txt", "1=C:\\older.txt", "2=C:\\oldest.txt"})));
  HANDLE held = CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Window w;
  FillJob(w);
  const bool saved = Save(w);
  // Read through the holder's handle: the file it holds took the writes
  // (a replace would have left it the old, unlinked file).
  char buffer[4096];
  DWORD got = 0;
  SetFilePointer(held, 0, nullptr, FILE_BEGIN);
  ReadFile(held, buffer, sizeof buffer, &got, nullptr);
  CloseHandle(held);
  EXPECT_NE(std::string(buffer, got).find("0=C:\\a.txt"), std::string::npos);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(prompter.shown.empty()) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(GetFileAttributesA(fresh.c_str()), INVALID_FILE_ATTRIBUTES);
  const std::string bytes = ReadBytes(ini);
  EXPECT_NE(bytes.find("0=C:\\a.txt"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Dir=D:\\Backup"), std::string::npos) << bytes;
}

// A read-only settings file is never replaced by a writable one; what the
// profile makes of the writes into it is the platform's affair.
TEST_F(SettingsStoreWin32, ReadOnlySettingsFileStaysReadOnly) {
  ASSERT_TRUE(WriteBytes(ini, Lines({"[Entries]", "0=C:\\old.txt"})));
  ASSERT_TRUE(WriteBytes(bak, Lines({"[Entries]", "0=C:\\safety.txt"})));
  ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
  Window w;
  FillJob(w);
  const bool saved = Save(w);
  const DWORD attributes = GetFileAttributesA(ini.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(ReadBytes(bak), Lines({"[Entries]", "0=C:\\safety.txt"}));
  EXPECT_EQ(GetFileAttributesA(fresh.c_str()), INVALID_FILE_ATTRIBUTES);
  // Refused (as on Windows) or taken (as root under Wine): said as it is.
  if (saved) {
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_NE(ReadBytes(ini).find("0=C:\\a.txt"), std::string::npos);
  } else {
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"INI file full.\nLast saved entry: (none)"});
    EXPECT_EQ(ReadBytes(ini), Lines({"[Entries]", "0=C:\\old.txt"}));
  }
}

}  // namespace
}  // namespace pelvar

namespace pelvar {
namespace {

// The file's text as UTF-16LE bytes, mark first.
std::string Utf16Bytes(const std::wstring& text) {
  return std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

TEST_F(SettingsStoreWin32, EntryBeyondTheCodePageIsSavedAsUtf16AndComesBackAfterARestart) {
  const std::string nihon = "C:\\\xE6\x97\xA5\xE6\x9C\xAC\\*.*";  // 日本
  Window w;
  FillJob(w, nihon);
  ASSERT_TRUE(Save(w));
  EXPECT_TRUE(prompter.shown.empty());
  const std::wstring text =
      L"[When]\r\nAlwaysAt=07:30\r\nEach=01:45\r\nDefault=True\r\nDays=65\r\n[Log]\r\nSave=True\r\n"
      L"[Backup]\r\nIncremental=True\r\n[Destiny]\r\nDir=D:\\Backup\r\n[Entries]\r\n0=C:\\a.txt\r\n"
      L"1=C:\\\u65E5\u672C\\*.*\r\n[Versions]\r\nDays=30\r\n";
  EXPECT_EQ(ReadBytes(ini), Utf16Bytes(text));

  Window next;
  Load(next);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(next.controls.selection.Texts(), (std::vector<std::string>{"C:\\a.txt", nihon}));

  // The second save makes the safety copy of it, as it is.
  ASSERT_TRUE(Save(next));
  EXPECT_EQ(ReadBytes(bak), Utf16Bytes(text));
  EXPECT_EQ(ReadBytes(ini).rfind("\xFF\xFE", 0), 0u);
}

TEST_F(SettingsStoreWin32, EightBitFileWithAnAccentedEntryLoadsAsBeforeAndSavesBackEightBit) {
  // é is E9 in the test prefix's code page (1252).
  const std::string stored = Lines({"[When]", "AlwaysAt=07:30", "Each=01:45", "Default=False", "Days=65",
                                    "[Log]", "Save=True", "[Backup]", "Incremental=True", "[Destiny]",
                                    "Dir=D:\\R\xE9sum\xE9", "[Entries]", "0=C:\\a.txt", "1=C:\\caf\xE9\\*.*"});
  ASSERT_TRUE(WriteBytes(ini, stored));
  Window w;
  Load(w);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(w.values.destinationDir, "D:\\R\xC3\xA9sum\xC3\xA9");
  EXPECT_EQ(w.controls.selection.Texts(), (std::vector<std::string>{"C:\\a.txt", "C:\\caf\xC3\xA9\\*.*"}));
  // A file from before the setting: the save adds its section after the others.
  ASSERT_TRUE(Save(w));
  EXPECT_EQ(ReadBytes(ini), stored + Lines({"[Versions]", "Days=30"}));
}

}  // namespace
}  // namespace pelvar
