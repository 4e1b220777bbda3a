// The command line of a check: its switch, what it refuses, and the exit
// codes of a whole check on the fake file system.
#include <gtest/gtest.h>

#include "engine/check/check_command_line.h"
#include "tests/engine/check/check_fixture.h"

namespace pelvar {
namespace {

using Kind = CheckCommand::Kind;

TEST(CheckCommandLineTest, Switches) {
  struct Case {
    std::vector<std::string> args;
    Kind kind;
    std::string backupDir, says;
  };
  // Without /check the result is kNone, even for a line with other switches, so those can be
  // handled elsewhere. Once /check is present, any other switch makes the line bad: /restore alone
  // is kNone, but together with /check it is unknown. An empty folder counts as none given, and a
  // second /check is refused rather than replacing the first.
  const Case cases[] = {
      {{}, Kind::kNone, "", ""},
      {{"/restore", "D:\\B"}, Kind::kNone, "", ""},
      {{"/check", "D:\\Backup"}, Kind::kCheck, "D:\\Backup", ""},
      {{"-CHECK", "D:\\My Backup"}, Kind::kCheck, "D:\\My Backup", ""},
      {{"/check"}, Kind::kBad, "", "The switch /check needs a folder after it."},
      {{"/check", ""}, Kind::kBad, "", "The switch /check needs a folder after it."},
      {{"/check", "D:\\B", "/check", "D:\\C"}, Kind::kBad, "", "The switch /check is given twice."},
      {{"/check", "D:\\B", "/quiet"}, Kind::kBad, "", "Unknown switch: /quiet"},
      {{"/restore", "D:\\B", "/check", "D:\\C"}, Kind::kBad, "", "Unknown switch: /restore"},
  };
  for (const Case& c : cases) {
    const CheckCommand command = ParseCheckCommand(c.args);
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.backupDir, c.backupDir);
    if (c.kind == Kind::kBad) {
      EXPECT_EQ(command.problem, c.says + "\n\nUse: PelvarBackup.exe /check \"<backup folder>\"");
    }
  }
}

class CheckCommandRunTest : public ::testing::Test, public CheckFixture {
 protected:
  // Builds the command directly, without the parser, so a test can pass the folder with or without
  // its closing backslash. The log goes to C:\Data, which has to exist first.
  int Run(const std::string& folder) {
    fs.AddDir("C:\\Data");
    CheckCommand command;
    command.kind = Kind::kCheck;
    command.backupDir = folder;
    return RunCheckCommand(command, fs, clock, "C:\\Data\\");
  }
};

TEST_F(CheckCommandRunTest, ExitCodes) {
  // The backup folder exists but holds no list yet, which has an exit code of its own, apart from
  // that for damaged or missing copies.
  EXPECT_EQ(Run("D:\\Backup"), kExitCheckNoIndex);
  // Copies without a hash yet are not known: nothing damaged, nothing missing.
  Copy("a.txt", "C:\\a.txt", "a", false);
  Copy("b.txt", "C:\\b.txt", "b", false);
  // The command reads its lists from the folder, and WriteLists writes no hash into them. Both
  // copies are therefore not known.
  WriteLists();
  EXPECT_EQ(Run("D:\\Backup"), kExitCheckGood);
  EXPECT_NE(fs.Content("C:\\Data\\Check Vuvuver.txt").find("Checked 2 copies and 0 versions, 0.00 GB: 0 damaged, 0 missing, 2 not known"),
            std::string::npos);
  // A missing file is found without any hash, so b.txt goes from not known to missing and the exit
  // code changes with it.
  fs.Remove(dir + "b.txt");
  EXPECT_EQ(Run("D:\\Backup\\"), kExitCheckFound);
  EXPECT_NE(fs.Content("C:\\Data\\Check Vuvuver.txt").find("b.txt\tC:\\b.txt\tmissing"), std::string::npos);
}

TEST_F(CheckCommandRunTest, ADamagedVersionIsToldInTheLogAndLeavesTheExitCodeToTheCopies) {
  fs.AddDir("C:\\Data");
  Copy("a.txt", "C:\\a.txt", "a", false);
  fs.AddFile(dir + "Versions Vuvuver\\2026-12-16 09.00\\a.txt", "older a");
  // The version's list without a hash: this one is named, but not there.
  NamedOnly("2026-12-16 09.00", "b.txt", "C:\\b.txt");
  WriteLists();
  // The missing version does not turn the code into kExitCheckFound; the one copy, a.txt, is
  // merely not known.
  EXPECT_EQ(Run("D:\\Backup"), kExitCheckGood);
  EXPECT_NE(fs.Content("C:\\Data\\Check Vuvuver.txt").find("Versions Vuvuver\\2026-12-16 09.00\\b.txt\tC:\\b.txt\tmissing"),
            std::string::npos);
}

}  // namespace
}  // namespace pelvar
