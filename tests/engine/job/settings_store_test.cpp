/*
 * Checks how a backup job travels between the window's controls and an INI file in the Windows
 * directory. Loading first brings a safety copy back if the settings file is missing, then fills
 * the controls and the job values, reporting bad values and carrying on with the rest. Saving
 * builds a new file beside the old one and replaces the old one with it, or writes in place where
 * that is refused. Tests share one fake file system under the fake profile, and a fresh Window on
 * the same files stands for the next program start. A test that saves without loading has to set
 * the Windows directory first.
 */
#include "engine/job/settings_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/job/live_job.h"
#include "engine/base/numbered_error.h"
#include "platform/win32/utf16.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_job_views.h"
#include "tests/fakes/fake_profile.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeClock;
using fakes::FakeFileSystem;
using fakes::FakeJobViews;
using fakes::FakeProfile;
using fakes::Op;
using fakes::ScriptedPrompter;

// These paths match the Windows directory that the fake profile reports by default; a test with
// another directory cannot use them.
constexpr const char* kIni = "C:\\WINDOWS\\Vuvuver.ini";
constexpr const char* kBak = "C:\\WINDOWS\\Vuvuver.bak";
// Exists only while a save is under way, so the tests look for it afterwards to see whether the
// save tidied up.
constexpr const char* kNew = "C:\\WINDOWS\\Vuvuver.new";

// One program start: fresh controls at their designed defaults, as the load
// step leaves them (both directory lists at C:\).
struct Window {
  JobValues values;
  // Built from values, which therefore has to be declared before it.
  FakeJobViews controls{values};
  Window() {
    // Both places start with a visible path so that a test can tell whether a load cleared them or
    // left them alone.
    controls.text1 = "C:\\";
    values.destinationDir = "C:\\";
  }
};

class SettingsStoreTest : public ::testing::Test {
 protected:
  FakeFileSystem fs;
  // The profile works on the same files as fs: text put there with AddFile is what a load reads,
  // and what a save writes can be read back with Content.
  FakeProfile profile{fs};
  ScriptedPrompter prompter;
  FakeClock clock;
  Window window;
  // The two references are short names for parts of window and have to follow it in the
  // declaration order.
  JobValues& values = window.values;
  FakeJobViews& controls = window.controls;

  // The fixed time reappears as the expected last run time, 10:30, in the test without files.
  SettingsStoreTest() { clock.Set(10, 30); }

  // A new store for each call means nothing can pass from a save to a load except through the
  // files, the controls and the values.
  void Load(Window& w) { SettingsStore(profile, fs, prompter, clock, w.controls.Views(), w.values).LoadSettings(); }
  void Load() { Load(window); }
  bool Save(Window& w) { return SettingsStore(profile, fs, prompter, clock, w.controls.Views(), w.values).SaveSettings(); }
  bool Save() {
    // Loading fills this in, but many tests save without loading. The overload that takes a Window
    // leaves it alone, so callers with their own window set it themselves.
    values.windowsDir = "C:\\WINDOWS\\";
    return Save(window);
  }
  // A window holding a job worth saving.
  void FillJob() {
    // The saved form of this job is worked out in the section order test below; changing a value
    // here changes the file expected there. The last entry added, C:\a.txt, sorts ahead of
    // C:\Docs\*.* and is therefore saved under key 0.
    controls.startTime = "07:30";
    controls.interval = "02:15";
    // Choosing this option is what makes the saved file say Default=True.
    controls.SelectOrEach();
    // Days count from 1 for Sunday, so 2 and 6 are Monday and Friday. Each sets bit day - 1: 2 +
    // 32 gives the stored Days=34.
    controls.SetWeekdayTicked(2, true);
    controls.SetWeekdayTicked(6, true);
    controls.saveLog = false;
    controls.incremental = true;
    controls.text1 = "D:\\Backup";
    controls.selection.AddEntry("C:\\Docs\\*.*");
    controls.selection.AddEntry("C:\\a.txt");
    controls.keepDays = 45;
  }
};

std::string Ini(std::initializer_list<const char*> lines) {
  std::string text;
  // The last line gets its line end too, so pieces built separately can be joined with + and still
  // form a valid file.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Load errors put a blank line between number and description, as in 6, blank line, Overflow.
// Errors of a save use a single line break, so the two forms are not interchangeable in
// expectations.
std::string Initializing(int number) {
  return std::to_string(number) + "\n\n" + StandardDescription(number);
}

// What a stored file makes of the job: the schedule and the two switches.
TEST_F(SettingsStoreTest, StoredValuesBecomeTheJob) {
  struct Case {
    const char* name;
    std::string when;  // the [When] section's lines and further sections
    // The text in the box and the parsed time are checked apart because they can disagree: 25:00
    // stays visible in the box while the time remains unset.
    const char* startBox;
    TimeOfDay alwaysAt;
    const char* intervalBox;
    TimeOfDay interval;
    bool intervalIsDefault;
    bool daily;
    // Bit day - 1 stands for the day, with Sunday as day 1. Days=42 is 2 + 8 + 32, so it ticks
    // days 2, 4 and 6. Daily is expected whenever no day ends up ticked, which covers 0, values
    // from 128 to 255 and values that raise an error.
    int dayMask;
    std::vector<std::string> messages;
  };
  const std::string none = "__:__";
  // Keys left out of a row behave like empty settings and raise no message. For Days the rows mark
  // the limits: 0 to 255 is accepted, 300 and -1 give error 6, text and hex give error 13, and a
  // fraction is rounded, with 2.5 going to the even 2.
  const Case cases[] = {
      {"times and weekdays", Ini({"AlwaysAt=07:30", "Each=02:00", "Default=True", "Days=42"}),
       "07:30", {7, 30}, "02:00", {2, 0}, true, false, 42, {}},
      {"??? leaves the box empty", Ini({"AlwaysAt=???", "Each=???", "Default=False", "Days=0"}),
       "__:__", {}, "__:__", {}, false, true, 0, {}},
      {"a time that does not parse stays in the box", Ini({"AlwaysAt=25:00"}),
       "25:00", {}, "__:__", {}, false, true, 0, {Initializing(13)}},
      {"a value the mask refuses reports twice", Ini({"Each=7:30"}),
       "__:__", {}, "__:__", {}, false, true, 0,
       {"380\n\nInvalid property value", Initializing(13)}},
      {"Default other than exactly False means Or each", Ini({"Default=false"}),
       "__:__", {}, "__:__", {}, true, true, 0, {}},
      {"Days=127 ticks all seven", Ini({"Days=127"}), "__:__", {}, "__:__", {}, false, false, 127, {}},
      {"Days=1 ticks Sunday", Ini({"Days=1"}), "__:__", {}, "__:__", {}, false, false, 1, {}},
      {"Days=64 ticks Saturday", Ini({"Days=64"}), "__:__", {}, "__:__", {}, false, false, 64, {}},
      {"Days 128..255 tick none", Ini({"Days=200"}), "__:__", {}, "__:__", {}, false, true, 0, {}},
      {"Days=255 ticks none", Ini({"Days=255"}), "__:__", {}, "__:__", {}, false, true, 0, {}},
      {"Days=300 overflows", Ini({"Days=300"}), "__:__", {}, "__:__", {}, false, true, 0, {Initializing(6)}},
      {"Days=-1 overflows", Ini({"Days=-1"}), "__:__", {}, "__:__", {}, false, true, 0, {Initializing(6)}},
      {"Days not a number", Ini({"Days=Mon"}), "__:__", {}, "__:__", {}, false, true, 0, {Initializing(13)}},
      {"Days in hex is no number", Ini({"Days=0x10"}), "__:__", {}, "__:__", {}, false, true, 0, {Initializing(13)}},
      {"Days with blanks and a fraction", Ini({"Days= 34.4 "}), "__:__", {}, "__:__", {}, false, false, 34, {}},
      {"Days half rounds to even", Ini({"Days=2.5"}), "__:__", {}, "__:__", {}, false, false, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    ScriptedPrompter casePrompter;
    // The section header is added here, so the text of a row starts directly with keys of [When].
    caseFs.AddFile(kIni, "[When]\r\n" + c.when);
    Window w;
    SettingsStore(caseProfile, caseFs, casePrompter, clock, w.controls.Views(), w.values).LoadSettings();
    EXPECT_EQ(w.controls.startTime, c.startBox);
    EXPECT_EQ(w.values.alwaysAtTime, c.alwaysAt);
    EXPECT_EQ(w.controls.interval, c.intervalBox);
    EXPECT_EQ(w.values.intervalTime, c.interval);
    EXPECT_EQ(w.values.intervalIsDefault, c.intervalIsDefault);
    EXPECT_EQ(w.controls.daily, c.daily);
    int mask = 0;
    // Rebuilds the stored number from the ticks. The array is read from 1 to 7, which gives 1 for
    // Sunday up to 64 for Saturday.
    for (int day = 1; day <= 7; ++day) mask |= w.controls.weekdays[day] ? 1 << (day - 1) : 0;
    EXPECT_EQ(mask, c.dayMask);
    EXPECT_EQ(casePrompter.Texts(), c.messages);
    for (const auto& m : casePrompter.shown) {
      EXPECT_EQ(m.title, "Initializing!");
      EXPECT_EQ(m.icon, Icon::kCritical);
    }
    // A settings file that was found rules out a first run, even when its values are bad.
    EXPECT_FALSE(w.values.firstRun);
  }
}

// Each switch has one spelling that moves it off its default: False for the log, True for
// incremental. Other case or an empty value leaves the default and raises no message.
TEST_F(SettingsStoreTest, SwitchesChangeOnlyForTheExactOtherValue) {
  struct Case { const char* save; const char* incremental; bool saveLog; bool isIncremental; };
  for (const Case& c : {Case{"False", "True", false, true}, Case{"false", "true", true, false},
                        Case{"True", "False", true, false}, Case{"", "", true, false}}) {
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    caseFs.AddFile(kIni, Ini({"[Log]"}) + "Save=" + c.save + "\r\n[Backup]\r\nIncremental=" +
                             c.incremental + "\r\n");
    Window w;
    SettingsStore(caseProfile, caseFs, prompter, clock, w.controls.Views(), w.values).LoadSettings();
    EXPECT_EQ(w.controls.saveLog, c.saveLog) << c.save;
    EXPECT_EQ(w.controls.incremental, c.isIncremental) << c.incremental;
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SettingsStoreTest, MissingFilesLeaveDesignedDefaultsAndAnEmptyDestination) {
  Load();
  // Neither the settings file nor a safety copy exists here, the one combination that counts as a
  // first run.
  EXPECT_TRUE(values.firstRun);
  EXPECT_EQ(values.windowsDir, "C:\\WINDOWS\\");
  EXPECT_EQ(controls.startTime, "__:__");
  EXPECT_TRUE(controls.alwaysAt);
  EXPECT_TRUE(controls.daily);
  EXPECT_TRUE(controls.saveLog);
  EXPECT_FALSE(controls.incremental);
  EXPECT_FALSE(values.intervalIsDefault);
  EXPECT_TRUE(controls.selection.entries.empty());
  // The C:\ the directory list put there does not survive.
  EXPECT_EQ(controls.text1, "");
  EXPECT_EQ(values.destinationDir, "");
  // With nothing stored, the time of the load itself is taken from the clock set in the fixture.
  EXPECT_EQ(values.lastRunTime, (TimeOfDay{10, 30}));
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SettingsStoreTest, WindowsDirectoryGetsABackslashOnlyWhenItLacksOne) {
  FakeFileSystem otherFs;
  // A Windows directory that is a drive root already ends in a backslash and has to keep just that
  // one.
  FakeProfile rootProfile{otherFs, "D:\\"};
  Window w;
  SettingsStore(rootProfile, otherFs, prompter, clock, w.controls.Views(), w.values).LoadSettings();
  EXPECT_EQ(w.values.windowsDir, "D:\\");
}

TEST_F(SettingsStoreTest, SafetyCopyComesBackWhenTheSettingsFileIsMissing) {
  // An attribute value of -1 means that the settings file is not created. The two files name
  // different destinations, so the loaded path shows which one was read.
  struct Case { const char* name; int iniAttributes; bool restored; };
  // A hidden or system settings file counts as missing.
  for (const Case& c : {Case{"no settings file", -1, true}, Case{"hidden", kHidden | kArchive, true},
                        Case{"system", kSystem | kArchive, true}, Case{"plain", kArchive, false},
                        Case{"read-only", kReadOnly | kArchive, false}}) {
    SCOPED_TRACE(c.name);
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    caseFs.AddFile(kBak, Ini({"[Destiny]", "Dir=E:\\Old"}));
    if (c.iniAttributes >= 0) caseFs.AddFile(kIni, Ini({"[Destiny]", "Dir=E:\\New"}), c.iniAttributes);
    Window w;
    SettingsStore(caseProfile, caseFs, prompter, clock, w.controls.Views(), w.values).LoadSettings();
    EXPECT_EQ(w.values.destinationDir, c.restored ? "E:\\Old" : "E:\\New");
    // The safety copy is copied, not moved: it must still be there with its content after it has
    // been used.
    EXPECT_EQ(caseFs.Content(kBak), Ini({"[Destiny]", "Dir=E:\\Old"}));
    EXPECT_FALSE(w.values.firstRun);
  }
}

TEST_F(SettingsStoreTest, HiddenSafetyCopyCountsAsMissing) {
  fs.AddFile(kBak, Ini({"[Destiny]", "Dir=E:\\Old"}), kHidden | kArchive);
  Load();
  EXPECT_TRUE(values.firstRun);
  // A hidden safety copy is not brought back, so no settings file appears and the start counts as
  // the first run.
  EXPECT_FALSE(fs.Exists(kIni));
  EXPECT_EQ(values.destinationDir, "");
}

TEST_F(SettingsStoreTest, SafetyCopyThatCannotBeCopiedBackIsReportedAndIsNoFirstRun) {
  fs.AddFile(kBak, Ini({"[Destiny]", "Dir=E:\\Old"}));
  // No count is given, so the copy fails however often it is tried.
  fs.FailOn(Op::kCopy, kBak, kPermissionDenied);
  Load();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{Initializing(kPermissionDenied)});
  // The safety copy shows that the program was used before, so a failed copy does not make this a
  // first run, although the job stays empty.
  EXPECT_FALSE(values.firstRun);
  EXPECT_EQ(values.destinationDir, "");
}

TEST_F(SettingsStoreTest, DestinationIsTheStoredTextWhateverTheListsMakeOfIt) {
  struct Case {
    const char* name;
    // Maps a path or drive to the error number that the matching fake list raises when it is
    // assigned.
    std::map<std::string, int> refuseDir, refuseDrive;
    // Records attempted assignments in order, including refused ones. A refused directory means
    // that the drive is not tried, but the stored text reaches Text1 in all five rows.
    std::vector<std::string> log;
    std::vector<std::string> messages;
  };
  // The error decides between silence and a message: path not found and device unavailable pass
  // without a word, while disk not ready is shown.
  const Case cases[] = {
      {"both lists take it", {}, {}, {"Dir2 D:\\Backup", "Drive2 D:", "Text1 D:\\Backup"}, {}},
      {"directory gone: silent, drive untouched", {{"D:\\Backup", kPathNotFound}}, {},
       {"Dir2 D:\\Backup", "Text1 D:\\Backup"}, {}},
      {"drive unavailable: silent", {{"D:\\Backup", kDeviceUnavailable}}, {},
       {"Dir2 D:\\Backup", "Text1 D:\\Backup"}, {}},
      {"drive list refuses: silent", {}, {{"D:", kDeviceUnavailable}},
       {"Dir2 D:\\Backup", "Drive2 D:", "Text1 D:\\Backup"}, {}},
      {"another failure is shown", {{"D:\\Backup", kDiskNotReady}}, {},
       {"Dir2 D:\\Backup", "Text1 D:\\Backup"}, {"71\nDisk not ready"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    ScriptedPrompter casePrompter;
    // The entry serves as a marker behind the destination: if the load stopped at a refused
    // directory, the selection would stay empty.
    caseFs.AddFile(kIni, Ini({"[Destiny]", "Dir=D:\\Backup", "[Entries]", "0=C:\\a.txt"}));
    Window w;
    w.controls.refuseDir = c.refuseDir;
    w.controls.refuseDrive = c.refuseDrive;
    SettingsStore(caseProfile, caseFs, casePrompter, clock, w.controls.Views(), w.values).LoadSettings();
    EXPECT_EQ(w.controls.log, c.log);
    EXPECT_EQ(w.controls.text1, "D:\\Backup");
    EXPECT_EQ(w.values.destinationDir, "D:\\Backup");
    EXPECT_EQ(casePrompter.Texts(), c.messages);
    for (const auto& m : casePrompter.shown) {
      // These messages have no icon and carry the program's title, unlike the errors titled
      // Initializing! that bad stored values give.
      EXPECT_EQ(m.icon, Icon::kNone);
      EXPECT_EQ(m.title, kAppTitle);
    }
    // The load goes on after a failed assignment.
    EXPECT_EQ(w.controls.selection.Texts(), std::vector<std::string>{"C:\\a.txt"});
  }
}

TEST_F(SettingsStoreTest, EntriesLoadUpToTheFirstMissingKeyUnchangedAndSorted) {
  // Key 4 is missing, so key 5 is not reached. The doubled Alpha.txt is kept, as loading does not
  // apply the duplicate warning that adding by hand gives.
  fs.AddFile(kIni, Ini({"[Entries]", "0=C:\\zeta\\*.*", "1=C:\\Alpha.txt", "2=C:\\Alpha.txt",
                        "3=C:\\beta.txt", "5=C:\\after-gap.txt"}));
  Load();
  EXPECT_EQ(controls.selection.Texts(),
            (std::vector<std::string>{"C:\\Alpha.txt", "C:\\Alpha.txt", "C:\\beta.txt", "C:\\zeta\\*.*"}));

  // A file system of its own is needed because the fixture's already holds a settings file. Here
  // reading ends at the missing key 2, and C:\d under key 3 is left out.
  FakeFileSystem gapFs;
  FakeProfile gapProfile{gapFs};
  gapFs.AddFile(kIni, Ini({"[Entries]", "0=C:\\a", "1=C:\\b", "3=C:\\d"}));
  Window w;
  SettingsStore(gapProfile, gapFs, prompter, clock, w.controls.Views(), w.values).LoadSettings();
  EXPECT_EQ(w.controls.selection.Texts(), (std::vector<std::string>{"C:\\a", "C:\\b"}));
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SettingsStoreTest, SaveWritesTheWholeJobInSectionOrder) {
  FillJob();
  ASSERT_TRUE(Save());
  // Compares the complete text, so order, line ends and extra keys all count. Days stands in the
  // file twice with different meanings: under [When] it is the weekday mask, 34, and under
  // [Versions] the 45 days that copies are kept.
  EXPECT_EQ(fs.Content(kIni), Ini({"[When]", "AlwaysAt=07:30", "Each=02:15", "Default=True", "Days=34",
                                   "[Log]", "Save=False", "[Backup]", "Incremental=True", "[Destiny]",
                                   "Dir=D:\\Backup", "[Entries]", "0=C:\\a.txt", "1=C:\\Docs\\*.*", "[Versions]",
                                   "Days=45"}));
  // Saving also turns the text of the two boxes into times, so values hold the new schedule
  // without another load.
  EXPECT_EQ(values.alwaysAtTime, (TimeOfDay{7, 30}));
  EXPECT_EQ(values.intervalTime, (TimeOfDay{2, 15}));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(fs.Exists(kNew));
}

TEST_F(SettingsStoreTest, SaveOfEmptyBoxesAndDailyAndDefaults) {
  values.alwaysAtTime = TimeOfDay{9, 0};
  controls.selection.AddEntry("C:\\a.txt");
  ASSERT_TRUE(Save());
  EXPECT_EQ(fs.Content(kIni), Ini({"[When]", "AlwaysAt=???", "Each=???", "Default=False", "Days=0",
                                   "[Log]", "Save=True", "[Backup]", "Incremental=False", "[Destiny]",
                                   "Dir=C:\\", "[Entries]", "0=C:\\a.txt", "[Versions]", "Days=30"}));
  // Saving with the box empty unsets the time.
  EXPECT_FALSE(values.alwaysAtTime.IsSet());
}

TEST_F(SettingsStoreTest, SavedJobComesBackAtTheNextStart) {
  FillJob();
  ASSERT_TRUE(Save());
  Window next;
  Load(next);
  // Both jobs are read from the controls and values by the same function, so the comparison covers
  // what a backup would use, not just the text in the file.
  BackupJob before = LiveJob(controls.Views(), values), after = LiveJob(next.controls.Views(), next.values);
  EXPECT_EQ(after.entries, before.entries);
  EXPECT_EQ(after.destinationDir, "D:\\Backup");
  EXPECT_EQ(after.alwaysAtTime, before.alwaysAtTime);
  EXPECT_EQ(after.intervalTime, before.intervalTime);
  EXPECT_EQ(after.daily, before.daily);
  EXPECT_EQ(after.weekdays, before.weekdays);
  EXPECT_EQ(after.saveLog, before.saveLog);
  EXPECT_EQ(after.incremental, before.incremental);
  EXPECT_TRUE(next.values.intervalIsDefault);
  EXPECT_EQ(next.controls.startTime, "07:30");
  EXPECT_TRUE(prompter.shown.empty());

  // Empty boxes come back as empty boxes.
  Window blank;
  blank.controls.text1 = "D:\\";
  blank.controls.selection.AddEntry("C:\\a.txt");
  // Saved through the overload that takes a window, which does not set the directory, so it is
  // filled in here.
  blank.values.windowsDir = "C:\\WINDOWS\\";
  ASSERT_TRUE(Save(blank));
  Window again;
  // The second save replaced the first job's file, so 07:30 in the box here would mean that an old
  // key had survived.
  Load(again);
  EXPECT_EQ(again.controls.startTime, "__:__");
  EXPECT_FALSE(again.values.alwaysAtTime.IsSet());
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SettingsStoreTest, NoWeekdayWithoutDailyIsStoredAsDailyAtTheNextStart) {
  // Ticking and unticking is how the controls reach a state with neither daily nor a weekday
  // chosen, which the assertion below confirms.
  controls.SetWeekdayTicked(3, true);
  controls.SetWeekdayTicked(3, false);
  ASSERT_FALSE(controls.daily);
  ASSERT_TRUE(Save());
  // The file has one form, Days=0, for both daily and no day at all, so the difference is lost and
  // the next start shows daily.
  EXPECT_NE(fs.Content(kIni).find("Days=0\r\n"), std::string::npos);
  Window next;
  Load(next);
  EXPECT_TRUE(next.controls.daily);
}

TEST_F(SettingsStoreTest, SaveLeavesNoKeysOfTheOldFileBehind) {
  fs.AddFile(kIni, Ini({"[When]", "Stale=1", "[Entries]", "0=C:\\1", "1=C:\\2", "2=C:\\3"}));
  // With a safety copy present the old settings file is not moved out of the way, so the save has
  // to get rid of its keys by replacing it.
  fs.AddFile(kBak, "old");
  // The profile writes key by key into a file that is already there. Unless the leftover is
  // cleared first, its key 7 would end up in the saved file.
  fs.AddFile(kNew, Ini({"[Entries]", "7=C:\\leftover"}));  // from a save that was cut short
  controls.selection.AddEntry("C:\\only.txt");
  ASSERT_TRUE(Save());
  std::string content = fs.Content(kIni);
  EXPECT_EQ(content.find("Stale"), std::string::npos);
  EXPECT_EQ(content.find("1=C:\\2"), std::string::npos);
  EXPECT_EQ(content.find("leftover"), std::string::npos);
  EXPECT_NE(content.find("0=C:\\only.txt"), std::string::npos);
}

TEST_F(SettingsStoreTest, SafetyCopyIsMadeOnlyFromAnExistingFileAndNeverChanged) {
  // In bakAttributes, -1 means that no safety copy exists beforehand; in bakAfter, a null pointer
  // means that none may exist afterwards.
  struct Case { const char* name; bool ini; int bakAttributes; const char* bakAfter; };
  const Case cases[] = {
      {"first save: nothing to keep", false, -1, nullptr},
      {"second save: the old file becomes the safety copy", true, -1, "OLD INI"},
      {"existing safety copy stays", true, kArchive, "OLD BAK"},
      {"hidden safety copy stays too", true, kHidden | kArchive, "OLD BAK"},
      {"safety copy without settings file stays", false, kArchive, "OLD BAK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    if (c.ini) caseFs.AddFile(kIni, "OLD INI");
    if (c.bakAttributes >= 0) caseFs.AddFile(kBak, "OLD BAK", c.bakAttributes);
    Window w;
    w.values.windowsDir = "C:\\WINDOWS\\";
    w.controls.selection.AddEntry("C:\\a.txt");
    // A safety copy comes from the old settings file and just once: OLD INI becomes the copy when
    // there was none, while an existing OLD BAK stays even if it is hidden or has no settings file
    // beside it.
    ASSERT_TRUE(SettingsStore(caseProfile, caseFs, prompter, clock, w.controls.Views(), w.values).SaveSettings());
    EXPECT_NE(caseFs.Content(kIni).find("0=C:\\a.txt"), std::string::npos);
    if (c.bakAfter) {
      EXPECT_EQ(caseFs.Content(kBak), c.bakAfter);
    } else {
      EXPECT_FALSE(caseFs.Exists(kBak));
    }
  }
  EXPECT_TRUE(prompter.shown.empty());
}

// A save that fails part-way leaves the settings file, the safety copy and
// no temporary file behind.
TEST_F(SettingsStoreTest, FailedSaveLeavesTheFilesAsTheyWere) {
  struct Case {
    const char* name;
    // Written as section/key, or * to refuse every write. Entries/1 is the second entry, because
    // the numbering starts at 0.
    const char* refuse;     // profile key refused, or ""
    const char* startTime;  // text of the start-time box
    Op failOp;
    const char* failPath;  // path of an injected file system fault, or nullptr
    bool withBak;
    // The last saved entry is (none) even where entry 0 had been accepted, because it went into
    // the new file, which is thrown away.
    std::string message;
  };
  const Case cases[] = {
      // Nothing of the new file was kept: no entry is named as saved.
      {"second entry refused", "Entries/1", "07:30", Op::kList, nullptr, false,
       "INI file full.\nLast saved entry: (none)"},
      {"first entry refused", "Entries/0", "07:30", Op::kList, nullptr, true,
       "INI file full.\nLast saved entry: (none)"},
      {"a setting refused", "Destiny/Dir", "07:30", Op::kList, nullptr, false,
       "INI file full.\nLast saved entry: (none)"},
      {"every write refused", "*", "07:30", Op::kList, nullptr, true,
       "INI file full.\nLast saved entry: (none)"},
      {"partly typed time", "", "1_:30", Op::kList, nullptr, false, "13\nType mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    ScriptedPrompter casePrompter;
    const std::string oldIni = Ini({"[Entries]", "0=C:\\old.txt"});
    caseFs.AddFile(kIni, oldIni);
    if (c.withBak) caseFs.AddFile(kBak, "OLD BAK");
    // Reads the first character to test for an empty string, so rows without a refused key leave
    // the profile willing.
    if (*c.refuse) caseProfile.refuse.insert(c.refuse);
    if (c.failPath) caseFs.FailOn(c.failOp, c.failPath, c.failOp == Op::kDelete ? kPathFileAccess : kPermissionDenied);
    Window w;
    w.values.windowsDir = "C:\\WINDOWS\\";
    w.controls.startTime = c.startTime;
    w.controls.text1 = "D:\\";
    w.controls.selection.AddEntry("C:\\a.txt");
    w.controls.selection.AddEntry("C:\\b.txt");

    EXPECT_FALSE(SettingsStore(caseProfile, caseFs, casePrompter, clock, w.controls.Views(), w.values).SaveSettings());
    // Exactly one message is allowed: a failed save must not report the same trouble once per
    // refused key.
    ASSERT_EQ(casePrompter.shown.size(), 1u);
    EXPECT_EQ(casePrompter.shown[0].text, c.message);
    EXPECT_EQ(casePrompter.shown[0].icon, Icon::kCritical);
    // The old content has to be in place whether or not there was a safety copy, so a save that
    // moves the file aside must also bring it back.
    EXPECT_EQ(caseFs.Content(kIni), oldIni);
    if (c.withBak) {
      EXPECT_EQ(caseFs.Content(kBak), "OLD BAK");
    } else {
      // Without an earlier safety copy, the failed attempt must not leave one behind either.
      EXPECT_FALSE(caseFs.Exists(kBak));
    }
    EXPECT_FALSE(caseFs.Exists(kNew));
  }
}

TEST_F(SettingsStoreTest, ReadOnlySettingsFileWithSafetyCopyKeepsItsContent) {
  // With a safety copy the old file is not moved away, a read-only file is
  // not replaced, and the profile refuses to write into it.
  fs.AddFile(kIni, "OLD INI", kReadOnly | kArchive);
  fs.AddFile(kBak, "OLD BAK");
  controls.selection.AddEntry("C:\\a.txt");
  EXPECT_FALSE(Save());
  // The refusal appears as a full INI file, and no entry is named because none was written.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"INI file full.\nLast saved entry: (none)"});
  EXPECT_EQ(fs.Content(kIni), "OLD INI");
  EXPECT_EQ(fs.Attributes(kIni), kReadOnly | kArchive);
  EXPECT_EQ(fs.Content(kBak), "OLD BAK");
  EXPECT_FALSE(fs.Exists(kNew));
}

// Where the settings file cannot be replaced whole, the save is never worse
// than writing into it: a file held by another program is waited for
// briefly, then written in place.
TEST_F(SettingsStoreTest, RefusedReplaceIsRetriedThenWrittenInPlace) {
  // The whole new file in the order in which a save creates it; rows with an empty content field
  // are compared with this text.
  const std::string saved = Ini({"[When]", "AlwaysAt=07:30", "Each=???", "Default=False", "Days=0", "[Log]",
                                 "Save=True", "[Backup]", "Incremental=False", "[Destiny]", "Dir=D:\\",
                                 "[Entries]", "0=C:\\a.txt", "1=C:\\b.txt", "[Versions]", "Days=30"});
  struct Case {
    const char* name;
    // Prepares the trouble for one row. It runs after the ordinary files are in place, so it can
    // plant faults on them or put something else at their path.
    std::function<void(FakeFileSystem&)> setUp;
    bool saved;
    // The pauses expected between attempts, each twice the one before. Two refusals give 50 and
    // 100, and the third attempt succeeds; refusal throughout gives 50, 100, 200 and 400 before
    // the file is written in place. Other errors, such as a full disk, cause no wait.
    std::vector<int> pauses;
    std::string message;  // "" when none
    std::string content = "";  // when saved, if not the whole new file
  };
  // In the row written in place the text starts with [Entries], because that section was already
  // in the old file; the others are added after it. The keys are the same, so a load gives the
  // same job.
  const std::vector<Case> cases = {
      {"held twice, then let go",
       [](FakeFileSystem& f) { f.FailOn(Op::kReplace, kIni, kPermissionDenied, 2); }, true, {50, 100}, ""},
      {"held throughout: written in place",
       [](FakeFileSystem& f) {
         f.FailOn(Op::kReplace, kIni, kPermissionDenied);
         f.FailOn(Op::kDelete, kIni, kPermissionDenied);
       },
       // As the profile writes into a file that was there: its sections first.
       true, {50, 100, 200, 400}, "",
       Ini({"[Entries]", "0=C:\\a.txt", "1=C:\\b.txt", "[When]", "AlwaysAt=07:30", "Each=???", "Default=False",
            "Days=0", "[Log]", "Save=True", "[Backup]", "Incremental=False", "[Destiny]", "Dir=D:\\",
            "[Versions]", "Days=30"})},
      {"refused for another reason: no waiting", [](FakeFileSystem& f) { f.FailOn(Op::kReplace, kIni, kDiskFull); },
       true, {}, ""},
      {"read-only leftover of an interrupted save",
       [](FakeFileSystem& f) { f.AddFile(kNew, Ini({"[Entries]", "7=C:\\stale.txt"}), kReadOnly); }, true, {}, ""},
      {"leftover that cannot be removed", [](FakeFileSystem& f) { f.FailOn(Op::kDelete, kNew, kPermissionDenied); },
       true, {}, ""},
      // The profile refuses writes into a directory: the writes before the
      // entries were refused, so none is named.
      {"a directory where the settings file goes", [](FakeFileSystem& f) { f.AddDir(kIni); }, false, {},
       "INI file full.\nLast saved entry: (none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    ScriptedPrompter casePrompter;
    // A clock of its own for each row, since the pauses are collected in it and would otherwise
    // add up.
    FakeClock caseClock;
    caseFs.AddFile(kBak, "OLD BAK");  // the old file stays where it is
    caseFs.AddFile(kIni, Ini({"[Entries]", "0=C:\\old.txt"}));
    c.setUp(caseFs);
    Window w;
    w.values.windowsDir = "C:\\WINDOWS\\";
    w.controls.startTime = "07:30";
    w.controls.text1 = "D:\\";
    w.controls.selection.AddEntry("C:\\a.txt");
    w.controls.selection.AddEntry("C:\\b.txt");

    EXPECT_EQ(SettingsStore(caseProfile, caseFs, casePrompter, caseClock, w.controls.Views(), w.values).SaveSettings(),
              c.saved);
    EXPECT_EQ(caseClock.pauses, c.pauses);
    EXPECT_EQ(casePrompter.Texts(), c.message.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.message});
    // A refused save onto a directory has no file content to compare, so that row is judged by its
    // result and message alone.
    if (c.saved) {
      EXPECT_EQ(caseFs.Content(kIni), c.content.empty() ? saved : c.content);
    }
    EXPECT_EQ(caseFs.Content(kBak), "OLD BAK");
    // The one row in which the new file may stay, since its deletion is what the fault refuses.
    // The save still has to succeed.
    if (c.name != std::string("leftover that cannot be removed")) {
      EXPECT_FALSE(caseFs.Exists(kNew));
    }
  }
}

// Written in place, a refused entry names the entry saved before it, as the
// settings file keeps it.
TEST_F(SettingsStoreTest, RefusedWriteInPlaceNamesTheLastSavedEntry) {
  fs.AddFile(kIni, Ini({"[Entries]", "0=C:\\old.txt"}));
  fs.AddFile(kBak, "OLD BAK");
  // Each attempt to replace the file fails, which forces the save into the old file, the one
  // situation where part of a save can remain.
  fs.FailOn(Op::kReplace, kIni, kPathFileAccess);
  // Entry 0, C:\a.txt, is written before this key is refused, which is why the message can name
  // it.
  profile.refuse = {"Entries/1"};
  profile.refusingFile = kSettingsFileName;  // the settings file itself, not the new one
  controls.text1 = "D:\\";
  controls.selection.AddEntry("C:\\a.txt");
  controls.selection.AddEntry("C:\\b.txt");
  EXPECT_FALSE(Save());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"INI file full.\nLast saved entry: C:\\a.txt"});
  EXPECT_NE(fs.Content(kIni).find("0=C:\\a.txt"), std::string::npos);
  EXPECT_FALSE(fs.Exists(kNew));
}

}  // namespace
}  // namespace pelvar

namespace pelvar {
namespace {

// Builds the expected bytes by hand: the mark FF FE, then the low byte of each unit before the
// high one, so é (00E9) becomes E9 00. A character beyond 16 bits comes as two units, and each is
// written in the same way.
std::string Utf16File(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : utf16::FromUtf8<char16_t>(utf8)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The file stays 8-bit while every value fits the code page (the fake's is
// Latin-1), as older copies of the program read it; one value that does not
// fit makes the whole file UTF-16LE with its byte-order mark.
TEST_F(SettingsStoreTest, SaveStaysEightBitWhileEveryValueFitsAndOtherwiseUtf16) {
  // Ends with the [Destiny] header, so each row continues with its own Dir line.
  const std::string head = Ini({"[When]", "AlwaysAt=???", "Each=???", "Default=False", "Days=0", "[Log]",
                                "Save=True", "[Backup]", "Incremental=False", "[Destiny]"});
  struct Case {
    const char* what;
    std::string destination;
    std::vector<std::string> entries;
    // Raw bytes of the file, whereas destination and entries are UTF-8 text: é is C3 A9 in the
    // entry but the single byte E9 in an 8-bit file.
    std::string file;
  };
  const Case cases[] = {
      {"accented entry fits", "D:\\Safe", {"C:\\caf\xC3\xA9\\a.txt"},
       head + Ini({"Dir=D:\\Safe", "[Entries]", "0=C:\\caf\xE9\\a.txt", "[Versions]", "Days=30"})},
      {"CJK entry", "D:\\Safe", {"C:\\a.txt", "C:\\\xE6\x97\xA5\xE6\x9C\xAC\\*.*"},
       Utf16File(head + Ini({"Dir=D:\\Safe", "[Entries]", "0=C:\\a.txt",
                             "1=C:\\\xE6\x97\xA5\xE6\x9C\xAC\\*.*", "[Versions]", "Days=30"}))},
      {"emoji in the destination", "D:\\\xF0\x9F\x98\x80", {"C:\\a.txt"},
       Utf16File(head + Ini({"Dir=D:\\\xF0\x9F\x98\x80", "[Entries]", "0=C:\\a.txt", "[Versions]", "Days=30"}))},
  };
  for (const Case& c : cases) {
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    // An 8-bit file of an earlier save is replaced whole, whatever it held.
    caseFs.AddFile(kIni, Ini({"[Entries]", "0=C:\\old.txt"}));
    // Keeps the old settings file in its place, so that the save has to replace it, not merely
    // create a new one.
    caseFs.AddFile(kBak, "OLD BAK");
    Window w;
    w.values.windowsDir = "C:\\WINDOWS\\";
    w.controls.text1 = c.destination;
    for (const std::string& entry : c.entries) w.controls.selection.AddEntry(entry);
    ASSERT_TRUE(SettingsStore(caseProfile, caseFs, prompter, clock, w.controls.Views(), w.values).SaveSettings())
        << c.what;
    EXPECT_EQ(caseFs.Content(kIni), c.file) << c.what;
    EXPECT_FALSE(caseFs.Exists(kNew)) << c.what;

    // And back at the next start, whole and unchanged.
    Window next;
    SettingsStore(caseProfile, caseFs, prompter, clock, next.controls.Views(), next.values).LoadSettings();
    EXPECT_EQ(next.controls.text1, c.destination) << c.what;
    // Compared with the list of the saving window, not with the row, because the selection has its
    // own sort order.
    EXPECT_EQ(next.controls.selection.Texts(), w.controls.selection.Texts()) << c.what;
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SettingsStoreTest, EightBitFileWithAnAccentedEntryLoadsAndSavesBackEightBit) {
  // The bytes are in the code page, not UTF-8. A hex escape takes in each hex digit that follows,
  // so E9 before s is fine here, but before a letter from a to f the literal would have to be
  // split.
  const std::string stored = Ini({"[When]", "AlwaysAt=???", "Each=???", "Default=False", "Days=0", "[Log]",
                                  "Save=True", "[Backup]", "Incremental=False", "[Destiny]",
                                  "Dir=D:\\R\xE9sum\xE9", "[Entries]", "0=C:\\caf\xE9\\*.*",
                                  "[Versions]", "Days=30"});
  fs.AddFile(kIni, stored);
  Load();
  EXPECT_EQ(controls.text1, "D:\\R\xC3\xA9sum\xC3\xA9");
  EXPECT_EQ(controls.selection.Texts(), std::vector<std::string>{"C:\\caf\xC3\xA9\\*.*"});
  ASSERT_TRUE(Save());
  // Byte for byte the same file: loading turns E9 into C3 A9, and saving has to turn it back
  // without switching to UTF-16.
  EXPECT_EQ(fs.Content(kIni), stored);
}

TEST_F(SettingsStoreTest, LongEntriesLoadWhole) {
  // The path has 3 + 300 + 1 + 200 + 4 = 508 characters, so a reader with a buffer of 256 or 260
  // would cut it short.
  const std::string deep = "C:\\" + std::string(300, 'd') + "\\" + std::string(200, 'e') + "\\*.*";
  // Ini takes plain character pointers; the temporary string behind c_str lives until the end of
  // this statement, by which time Ini has copied it.
  fs.AddFile(kIni, Ini({"[Entries]", ("0=" + deep).c_str()}));
  Load();
  EXPECT_EQ(controls.selection.Texts(), std::vector<std::string>{deep});
}

}  // namespace
}  // namespace pelvar

namespace pelvar {
namespace {

// How long replaced copies are kept: a file from before the setting keeps
// them 30 days; a bad value is told as a bad weekday number is, and 30 stays.
TEST_F(SettingsStoreTest, KeepDaysLoadFromTheirOwnSectionAndABadValueIsToldAndTakenAsThirty) {
  struct Case {
    const char* name;
    std::string file;
    // Accepts 0 to 3650. Numbers outside that range give error 6 and text gives error 13, both
    // falling back to 30; a missing section or an empty value gives 30 without a message.
    int days;
    std::vector<std::string> messages;
  };
  // Has no [Versions] section, so the row that uses it unchanged tests the fallback.
  const std::string before = Ini({"[Destiny]", "Dir=D:\\Safe", "[Entries]", "0=C:\\a.txt"});
  const Case cases[] = {
      {"a file without the section", before, 30, {}},
      {"kept 45 days", before + Ini({"[Versions]", "Days=45"}), 45, {}},
      {"none kept", before + Ini({"[Versions]", "Days=0"}), 0, {}},
      {"the most", before + Ini({"[Versions]", "Days=3650"}), 3650, {}},
      {"the section empty", before + Ini({"[Versions]", "Days="}), 30, {}},
      {"beyond the most", before + Ini({"[Versions]", "Days=3651"}), 30, {Initializing(6)}},
      {"negative", before + Ini({"[Versions]", "Days=-1"}), 30, {Initializing(6)}},
      {"no number", before + Ini({"[Versions]", "Days=month"}), 30, {Initializing(13)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem caseFs;
    FakeProfile caseProfile{caseFs};
    ScriptedPrompter casePrompter;
    caseFs.AddFile(kIni, c.file);
    Window w;
    w.controls.keepDays = 7;  // whatever the box held, the load sets it
    SettingsStore(caseProfile, caseFs, casePrompter, clock, w.controls.Views(), w.values).LoadSettings();
    EXPECT_EQ(w.controls.keepDays, c.days);
    EXPECT_EQ(casePrompter.Texts(), c.messages);
    for (const auto& m : casePrompter.shown) EXPECT_EQ(m.title, "Initializing!");
    // The rest of the file loads as before.
    EXPECT_EQ(w.controls.text1, "D:\\Safe");
    // A bad number of days must not cost the user the destination or the entries, so these are
    // checked in the failing rows as well.
    EXPECT_EQ(w.controls.selection.Texts(), std::vector<std::string>{"C:\\a.txt"});
  }
}

TEST_F(SettingsStoreTest, KeepDaysSavedComeBackAtTheNextStart) {
  FillJob();
  // Zero is a real choice, to keep no copies, and must not be mistaken for a missing value and
  // turned into 30. It overrides the 45 set by FillJob.
  controls.keepDays = 0;
  ASSERT_TRUE(Save());
  Window next;
  Load(next);
  EXPECT_EQ(next.controls.keepDays, 0);
  EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
}  // namespace pelvar
