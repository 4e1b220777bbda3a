// A copy a check found damaged or missing is copied again by the next run,
// also an incremental one over a source whose archive flag is clear; a copy
// made since the check, or found good, is not.
#include <gtest/gtest.h>

#include "engine/run/copy_run.h"
#include "engine/run/rows_to_mend.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

const std::string kHead = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";

std::string Line(const std::string& name, const std::string& copied, const std::string& checked) {
  return name + "\tC:\\Docs\\" + name + "\t" + copied + "\t0123456789abcdef0123456789abcdef\t" + checked + "\r\n";
}

TEST(MendRunTest, AnIncrementalRunCopiesWhatACheckFoundDamagedOrMissing) {
  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  clock.now = DateTime{2026, 12, 18, 9, 0, 0, 6};
  fs.AddDir("C:\\WINDOWS");
  struct Case {
    std::string name, copied, checked;
    bool inDestination, copiedAgain;
  };
  const Case cases[] = {
      {"damaged.txt", "2026-12-15 14:05", "2026-12-17 03:12 damaged", true, true},
      {"missing.txt", "2026-12-15 14:05", "2026-12-17 03:12 missing", false, true},
      {"good.txt", "2026-12-15 14:05", "2026-12-17 03:12 good", true, false},
      {"never.txt", "2026-12-15 14:05", "", true, false},
      // Copied again after the check already: mended.
      {"mended.txt", "2026-12-17 09:00", "2026-12-17 03:12 damaged", true, false},
      // Copied in the check's own minute: once more rather than never.
      {"sameminute.txt", "2026-12-17 03:12", "2026-12-17 03:12 damaged", true, true},
  };
  std::string index = kHead;
  for (const Case& c : cases) {
    // Backed up before with Incremental on: the archive flag is clear.
    fs.AddFile("C:\\Docs\\" + c.name, "source of " + c.name, 0);
    if (c.inDestination) fs.AddFile("D:\\Safe\\" + c.name, "bad copy");
    index += Line(c.name, c.copied, c.checked);
  }
  fs.AddFile("D:\\Safe\\Index Vuvuver.txt", index);
  BackupJob job;
  job.destinationDir = "D:\\Safe";
  job.entries = {"C:\\Docs\\*.*"};
  job.incremental = true;
  job.saveLog = true;
  job.keepVersionDays = 0;
  CopyRun run{fs, clock, prompter, view, "C:\\WINDOWS\\"};

  run.Run(job);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs.Content("D:\\Safe\\" + c.name), c.copiedAgain ? "source of " + c.name : c.inDestination ? "bad copy" : "");
    // Nothing to clear, so no attribute change is tried (it would fail with 5).
    EXPECT_EQ(fs.Attributes("C:\\Docs\\" + c.name), 0);
  }
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(fs.Content("C:\\WINDOWS\\Log Vuvuver.txt").find("ERROR"), std::string::npos);
}

TEST(MendRunTest, ASourceWithItsArchiveFlagIsCopiedAndClearedAsEver) {
  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  clock.now = DateTime{2026, 12, 18, 9, 0, 0, 6};
  fs.AddDir("C:\\WINDOWS");
  fs.AddFile("C:\\Docs\\a.txt", "new a", kArchive);
  fs.AddFile("D:\\Safe\\a.txt", "bad copy");
  fs.AddFile("D:\\Safe\\Index Vuvuver.txt", kHead + Line("a.txt", "2026-12-15 14:05", "2026-12-17 03:12 damaged"));
  BackupJob job;
  job.destinationDir = "D:\\Safe";
  job.entries = {"C:\\Docs\\*.*"};
  job.incremental = true;
  job.keepVersionDays = 0;
  CopyRun run{fs, clock, prompter, view, "C:\\WINDOWS\\"};
  run.Run(job);
  EXPECT_EQ(fs.Content("D:\\Safe\\a.txt"), "new a");
  EXPECT_EQ(fs.Attributes("C:\\Docs\\a.txt"), 0);
}

TEST(RowsToMendTest, ByRowFromTheStandingFinding) {
  IndexedNames named;
  named.index.Add("a.txt", "C:\\a.txt", 202612150000);
  named.index.Add("b.txt", "C:\\b.txt", 202612150000);
  named.index.Add("c.txt", "C:\\c.txt", 202612180000);
  named.index.lines[0].SetCheck(202612170312, CheckFinding::kMissing);
  named.index.lines[1].SetCheck(202612170312, CheckFinding::kGood);
  named.index.lines[2].SetCheck(202612170312, CheckFinding::kDamaged);
  named.lineOfRow = {2, kNoLine, 0, 1};
  EXPECT_EQ(RowsToMend(named), (std::vector<bool>{false, false, true, false}));
}

}  // namespace
}  // namespace pelvar
