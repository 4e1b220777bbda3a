// The command line of a restore: its switches, the ones it refuses, and the
// exit codes of a whole restore on the fake file system.
#include <gtest/gtest.h>

#include "engine/restore/restore_command_line.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

using Kind = RestoreCommand::Kind;

// Switches may start with a slash or a dash, in any case and any order; values such as folder
// names keep their letters as given.
TEST(RestoreCommandLineTest, Switches) {
  struct Case {
    std::vector<std::string> args;
    Kind kind;
    std::string backupDir, intoFolder;
    bool replaceOlder;
    // Packed as yyyymmddhhmm, so 2026-12-16 09:05 is 202612160905. The default 0 stands for no
    // /asof and lets the cases without one leave it out.
    std::uint64_t asOf = 0;
  };
  // The last case holds two things at once: 2024 is a leap year, so February 29 is accepted, and
  // two spaces between date and time are allowed.
  const Case cases[] = {
      {{}, Kind::kNone, "", "", false},
      {{"/restore", "D:\\Backup"}, Kind::kRestore, "D:\\Backup", "", false},
      {{"/RESTORE", "D:\\My Backup", "/to", "E:\\Here", "/replace-older"}, Kind::kRestore, "D:\\My Backup", "E:\\Here", true},
      {{"-replace-older", "/To", "E:\\Here", "-restore", "D:\\B"}, Kind::kRestore, "D:\\B", "E:\\Here", true},
      {{"/restore", "D:\\B", "/asof", "2026-12-16 09:05"}, Kind::kRestore, "D:\\B", "", false, 202612160905},
      {{"-ASOF", "2024-02-29  23:59", "/restore", "D:\\B"}, Kind::kRestore, "D:\\B", "", false, 202402292359},
  };
  for (const Case& c : cases) {
    const RestoreCommand command = ParseRestoreCommand(c.args);
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.backupDir, c.backupDir);
    EXPECT_EQ(command.intoFolder, c.intoFolder);
    EXPECT_EQ(command.replaceOlder, c.replaceOlder);
    EXPECT_EQ(command.asOf, c.asOf);
  }
}

// Each case breaks one rule and expects the message that names it.
TEST(RestoreCommandLineTest, BadSwitchesAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // A value that is absent or empty is reported as missing, while one that is there but unusable
  // is quoted back. The refused times cover plain words, a date without a time, February 29 in
  // 2026, which is no leap year, hour 24, since hours end at 23, and an hour of one digit. A
  // switch given twice is refused even when its second value is good.
  const Case cases[] = {
      {{"/restore", "D:\\B", "/quiet"}, "Unknown switch: /quiet"},
      {{"D:\\B"}, "Unknown switch: D:\\B"},
      {{"/restore"}, "The switch /restore needs a folder after it."},
      {{"/restore", "D:\\B", "/to"}, "The switch /to needs a folder after it."},
      {{"/restore", "D:\\B", "/restore", "D:\\C"}, "The switch /restore is given twice."},
      {{"/replace-older"}, "The switch /restore with a backup folder is missing."},
      {{"/restore", "D:\\B", "/asof"}, "The switch /asof needs a date and time after it (yyyy-mm-dd hh:mm)."},
      {{"/restore", "D:\\B", "/asof", ""}, "The switch /asof needs a date and time after it (yyyy-mm-dd hh:mm)."},
      {{"/restore", "D:\\B", "/asof", "yesterday"},
       "The switch /asof needs a date and time of the form yyyy-mm-dd hh:mm, not: yesterday"},
      {{"/restore", "D:\\B", "/asof", "2026-12-16"},
       "The switch /asof needs a date and time of the form yyyy-mm-dd hh:mm, not: 2026-12-16"},
      {{"/restore", "D:\\B", "/asof", "2026-02-29 10:00"},
       "The switch /asof needs a date and time of the form yyyy-mm-dd hh:mm, not: 2026-02-29 10:00"},
      {{"/restore", "D:\\B", "/asof", "2026-12-16 24:00"},
       "The switch /asof needs a date and time of the form yyyy-mm-dd hh:mm, not: 2026-12-16 24:00"},
      {{"/restore", "D:\\B", "/asof", "2026-12-16 9:05"},
       "The switch /asof needs a date and time of the form yyyy-mm-dd hh:mm, not: 2026-12-16 9:05"},
      {{"/restore", "D:\\B", "/asof", "2026-12-16 09:05", "/asof", "2026-12-17 09:05"},
       "The switch /asof is given twice."},
  };
  for (const Case& c : cases) {
    const RestoreCommand command = ParseRestoreCommand(c.args);
    EXPECT_EQ(command.kind, Kind::kBad) << c.says;
    // rfind with position 0 matches only at the start, so the problem must open with the message,
    // then a blank line and the usage; the rest of the usage text may change without breaking this
    // test.
    EXPECT_EQ(command.problem.rfind(c.says + "\n\nUse: PelvarBackup.exe /restore", 0), 0u) << command.problem;
    fakes::FakeFileSystem fs;
    fakes::FakeClock clock;
    // A command that failed to parse can still be handed to the run, which answers with the exit
    // code for bad switches.
    EXPECT_EQ(RunRestoreCommand(command, fs, clock, ""), kExitBadSwitch);
  }
}

// The runs share one file system and build on each other: no index, a first restore, the same
// restore again, then an index with a line that has no copy. Their order matters, as the second
// restore is a skip only because the first put the file there.
TEST(RestoreCommandLineTest, ExitCodes) {
  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  fs.AddDir("C:\\Data");
  // Neither /to nor /replace-older is given, so files go back to their sources and one already
  // there is left alone.
  const RestoreCommand command = ParseRestoreCommand({"/restore", "D:\\B"});
  // No index: nothing written but the log, which says why.
  EXPECT_EQ(RunRestoreCommand(command, fs, clock, "C:\\Data\\"), kExitNoIndex);
  EXPECT_NE(fs.Content("C:\\Data\\Restore Vuvuver.txt").find("This folder holds no index of a backup: D:\\B"),
            std::string::npos);

  // Split after the byte order mark, or the hex escape would run on into the letters of "Backup".
  const std::string head = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
  fs.AddFile("D:\\B\\a.txt", "a");
  fs.AddFile("D:\\B\\Index Vuvuver.txt", head + "a.txt\tC:\\x\\a.txt\t2026-12-15 14:05\r\n");
  EXPECT_EQ(RunRestoreCommand(command, fs, clock, "C:\\Data\\"), kExitRestored);
  EXPECT_EQ(fs.Content("C:\\x\\a.txt"), "a");
  // Once more: the file is there and left as asked.
  EXPECT_EQ(RunRestoreCommand(command, fs, clock, "C:\\Data\\"), kExitRestored);
  // A skipped file is no failure: nothing was restored in this run, and the exit code is still
  // kExitRestored.
  EXPECT_NE(fs.Content("C:\\Data\\Restore Vuvuver.txt").find("Restored 0 files, 1 skipped, 0 failed"), std::string::npos);

  // Replaces the index with one of two lines. a.txt is already in place and skipped, b.txt was
  // never added to the backup folder, and that one failure is enough to change the exit code.
  fs.AddFile("D:\\B\\Index Vuvuver.txt", head + "a.txt\tC:\\x\\a.txt\t2026-12-15 14:05\r\n"
                                                "b.txt\tC:\\x\\b.txt\t2026-12-15 14:05\r\n");
  EXPECT_EQ(RunRestoreCommand(command, fs, clock, "C:\\Data\\"), kExitSomeFailed);  // b.txt has no copy
}

}  // namespace
}  // namespace pelvar
