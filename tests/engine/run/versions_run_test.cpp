// Whole runs that keep what they write over: the old copy of a changed file
// kept in the run's folder of "Versions Vuvuver" (by a second name where the
// volume keeps them, by moves where it does not), an unchanged one written
// over as ever, and a run killed at any step leaving every copy and version
// whole for the next run to finish.
#include <gtest/gtest.h>

#include <map>

#include "engine/base/numbered_error.h"
#include "engine/run/copy_run.h"
#include "engine/store/copy_hash.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

const char* const kLog = "C:\\WINDOWS\\Log Vuvuver.txt";
const std::string kDest = "D:\\Safe\\";
const std::string kVersions = "D:\\Safe\\Versions Vuvuver\\";
const std::string kIndex = "D:\\Safe\\Index Vuvuver.txt";

// The process ending at a file-system call: the call does nothing, and
// nothing after it does either (what a destructor tries fails quietly).
struct Killed {};

class KillingFileSystem : public fakes::FakeFileSystem {
 public:
  int killAt = 0;  // the changing call that never happens; 0: none
  bool dead = false;
  int changes = 0;
  void Revive() {
    killAt = 0;
    dead = false;
    changes = 0;
  }

  void Copy(const std::string& f, const std::string& t) override { Step(), FakeFileSystem::Copy(f, t); }
  bool CopyIfAbsent(const std::string& f, const std::string& t) override {
    Step();
    return FakeFileSystem::CopyIfAbsent(f, t);
  }
  void SetAttributes(const std::string& p, int a) override { Step(), FakeFileSystem::SetAttributes(p, a); }
  void Rename(const std::string& f, const std::string& t) override { Step(), FakeFileSystem::Rename(f, t); }
  void Replace(const std::string& f, const std::string& t) override { Step(), FakeFileSystem::Replace(f, t); }
  void Delete(const std::string& p) override { Step(), FakeFileSystem::Delete(p); }
  void MakeDirectory(const std::string& p) override { Step(), FakeFileSystem::MakeDirectory(p); }
  void RemoveEmptyDirectory(const std::string& p) override { Step(), FakeFileSystem::RemoveEmptyDirectory(p); }
  bool HardLink(const std::string& e, const std::string& l) override {
    Step();
    return FakeFileSystem::HardLink(e, l);
  }
  std::unique_ptr<TextFile> CreateText(const std::string& p) override {
    Step();
    return FakeFileSystem::CreateText(p);
  }

 private:
  void Step() {
    if (dead) throw NumberedError(kDeviceIO);
    if (++changes == killAt) {
      dead = true;
      throw Killed{};
    }
  }
};

// The parameter: whether the destination's volume keeps second names (hard links).
class VersionsRunTest : public ::testing::TestWithParam<bool> {
 protected:
  VersionsRunTest() {
    Volume();
    fs.AddDir("C:\\WINDOWS");
    fs.AddDir(kDest);
    At(14, 5);
    job.destinationDir = kDest;
    job.saveLog = true;
    job.entries = {"C:\\Data\\*.*"};
  }
  void TearDown() override { EXPECT_FALSE(run.InProgress()); }

  // A FAT drive keeps no second names.
  void Volume() {
    if (!GetParam()) fs.NoHardLinksOn("D:");
  }
  int Calls(const std::string& prefix) const {
    int found = 0;
    for (const std::string& call : fs.calls) found += call.rfind(prefix, 0) == 0;
    return found;
  }
  void At(int hour, int minute, int day = 15) { clock.now = DateTime{2026, 12, day, hour, minute, 0, 3}; }
  // Every file under the versions folder, by its path there, with its bytes.
  // (A run folder's own list, "Index Vuvuver.txt", is no version.)
  std::map<std::string, std::string> Versions() const {
    std::map<std::string, std::string> files;
    for (const std::string& path : fs.FilesUnder(kVersions))
      if (path.substr(path.find_last_of('\\') + 1) != "Index Vuvuver.txt")
        files[path.substr(kVersions.size())] = fs.Content(path);
    return files;
  }
  std::string Copy(const std::string& name) const { return fs.Content(kDest + name); }

  KillingFileSystem fs;
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  BackupJob job;
  CopyRun run{fs, clock, prompter, view, "C:\\WINDOWS\\"};
};

// Some file systems read a whole folder for each name that is not there:
// a run knows from one listing which names are, and looks at those alone.
TEST_P(VersionsRunTest, OnlyANameTheDestinationHoldsIsLookedAtForAnOldCopy) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) fs.AddFile(std::string("C:\\Data\\") + name, name);
  run.Run(job);
  EXPECT_EQ(Calls("Stamp " + kDest), 0) << "the first run looked for copies that are not there";

  fs.AddFile("C:\\Data\\a.txt", "a, changed");
  fs.AddFile("C:\\Data\\d.txt", "new");
  fs.calls.clear();
  At(16, 40);
  run.Run(job);
  EXPECT_EQ(Calls("Stamp " + kDest), 3) << "a.txt, b.txt and c.txt are there; d.txt is not";
  EXPECT_EQ(Versions(), (std::map<std::string, std::string>{{"2026-12-15 16.40\\a.txt", "a.txt"}}));
  EXPECT_EQ(Copy("d.txt"), "new");
}

TEST_P(VersionsRunTest, AChangedFileKeepsItsOldCopyUnderTheRunsFolderAndAnUnchangedOneNone) {
  fs.AddFile("C:\\Data\\longer.txt", "old");
  fs.AddFile("C:\\Data\\zeros.docx", "report");
  fs.AddFile("C:\\Data\\same.txt", "same");
  fs.AddFile("C:\\Data\\locked.txt", "old locked", kReadOnly | kArchive);
  run.Run(job);
  ASSERT_TRUE(Versions().empty());  // the first run replaces nothing

  fs.AddFile("C:\\Data\\longer.txt", "old, and more");
  fs.AddFile("C:\\Data\\zeros.docx", std::string(6, '\0'));  // the same length, written again
  fs.AddFile("C:\\Data\\locked.txt", "new locked", kReadOnly | kArchive);
  fs.AddFile("C:\\Data\\new.txt", "new");
  At(16, 40);
  run.Run(job);

  EXPECT_EQ(Versions(), (std::map<std::string, std::string>{{"2026-12-15 16.40\\longer.txt", "old"},
                                                            {"2026-12-15 16.40\\zeros.docx", "report"},
                                                            {"2026-12-15 16.40\\locked.txt", "old locked"}}));
  // The run folder's own list: each copy kept with its index line as it
  // stood until this run, the hash of the old bytes in it.
  const auto line = [](const std::string& name, const std::string& old) {
    return name + "\tC:\\Data\\" + name + "\t2026-12-15 14:05\t" + HashText(HashOfBytes(old)) + "\t\r\n";
  };
  EXPECT_EQ(fs.Content(kVersions + "2026-12-15 16.40\\Index Vuvuver.txt"),
            "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n" + line("longer.txt", "old") +
                line("zeros.docx", "report") + line("locked.txt", "old locked"));
  EXPECT_EQ(Copy("longer.txt"), "old, and more");
  EXPECT_EQ(Copy("zeros.docx"), std::string(6, '\0'));
  EXPECT_EQ(Copy("locked.txt"), "new locked");
  EXPECT_EQ(Copy("same.txt"), "same");
  EXPECT_EQ(Copy("new.txt"), "new");
  // A read-only copy is kept as any other, no refusal to retry past, and
  // its version stays read-only though both names once stood for one file.
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_NE(fs.Attributes(kVersions + "2026-12-15 16.40\\locked.txt") & kReadOnly, 0);
  EXPECT_EQ(fs.Attributes(kVersions + "2026-12-15 16.40\\longer.txt") & kReadOnly, 0);
  // Every row's line ends as ever; the index names the copies alone.
  const std::string log = fs.Content(kLog);
  EXPECT_NE(log.find("C:\\Data\\zeros.docx --> D:\\Safe\\zeros.docx, status: Ok!\r\n"), std::string::npos);
  EXPECT_NE(log.find("Copied 5 files"), std::string::npos);
  EXPECT_EQ(fs.Content(kIndex).find("Versions"), std::string::npos);
  EXPECT_FALSE(fs.Exists(kDest + "~Vuvuver.tmp"));

  // The next run over the same sources keeps nothing more.
  At(18, 0);
  run.Run(job);
  EXPECT_EQ(Versions().size(), 3u);
  EXPECT_FALSE(fs.Exists(kVersions + "2026-12-15 18.00"));
}

TEST_P(VersionsRunTest, AJobKeepingNoneKeepsNoneAndDeletesNone) {
  fs.AddFile("C:\\Data\\a.txt", "new a");
  fs.AddFile(kDest + "a.txt", "old a");
  fs.AddFile(kVersions + "2020-01-01 10.00\\a.txt", "very old a");
  job.keepVersionDays = 0;
  run.Run(job);
  EXPECT_EQ(Copy("a.txt"), "new a");
  EXPECT_EQ(Versions(), (std::map<std::string, std::string>{{"2020-01-01 10.00\\a.txt", "very old a"}}));
}

TEST_P(VersionsRunTest, TheEndOfARunDeletesTheFoldersOlderThanTheJobsDays) {
  fs.AddFile("C:\\Data\\a.txt", "new a");
  fs.AddFile(kDest + "a.txt", "old a");
  fs.AddFile(kVersions + "2026-11-15 14.04\\a.txt", "31 days");
  fs.AddFile(kVersions + "2026-11-15 14.05\\a.txt", "30 days to the minute");
  fs.AddFile(kVersions + "2026-12-01 09.00\\a.txt", "two weeks");
  fs.Touch("C:\\Data\\a.txt");  // written since its copy was made
  job.keepVersionDays = 30;
  run.Run(job);
  EXPECT_EQ(Versions(), (std::map<std::string, std::string>{{"2026-11-15 14.05\\a.txt", "30 days to the minute"},
                                                            {"2026-12-01 09.00\\a.txt", "two weeks"},
                                                            {"2026-12-15 14.05\\a.txt", "old a"}}));
  EXPECT_FALSE(fs.Exists(kVersions + "2026-11-15 14.04"));
  EXPECT_EQ(Copy("a.txt"), "new a");
  EXPECT_TRUE(fs.Exists(kIndex));
}

// The versions folder is the destination's own: never a source, never a name given to one.
TEST_P(VersionsRunTest, TheVersionsFolderIsNeverASourceNorAName) {
  fs.AddFile("C:\\Data\\Versions Vuvuver", "a file of that name");
  fs.AddFile(kVersions + "2026-12-01 09.00\\a.txt", "a version");
  job.entries = {"C:\\Data\\*.*", kVersions + "2026-12-01 09.00\\*.*", kVersions + "2026-12-01 09.00\\a.txt"};
  run.Run(job);
  EXPECT_EQ(Copy("Versions Vuvuver (2)"), "a file of that name");
  EXPECT_FALSE(fs.Exists(kDest + "a.txt"));
  EXPECT_EQ(fs.Content(kIndex).find("\nVersions Vuvuver\t"), std::string::npos);  // no line of that name
}

// A folder standing where a copy goes is no copy to keep: it stays where it is.
TEST_P(VersionsRunTest, AFolderWhereACopyGoesIsNeverMovedAway) {
  fs.AddFile("C:\\Data\\a.txt", "a");
  fs.AddFile(kDest + "a.txt\\mine.txt", "the user's own");
  run.Run(job);
  EXPECT_EQ(fs.Content(kDest + "a.txt\\mine.txt"), "the user's own");
  EXPECT_FALSE(fs.Exists(kVersions));
}

// A run earlier in the same minute kept its own older copy of the name: that one stays.
TEST_P(VersionsRunTest, ASecondRunInTheSameMinuteKeepsTheFirstRunsVersion) {
  fs.AddFile("C:\\Data\\a.txt", "second");
  fs.AddFile(kDest + "a.txt", "first");
  run.Run(job);
  fs.AddFile("C:\\Data\\a.txt", "third");
  run.Run(job);
  EXPECT_EQ(Copy("a.txt"), "third");
  EXPECT_EQ(Versions(), (std::map<std::string, std::string>{{"2026-12-15 14.05\\a.txt", "first"}}));
  EXPECT_TRUE(prompter.shown.empty());
}

// A kill before every changing call of a run that replaces a changed copy:
// the copy is always the old one or the new one, whole, under its name or
// (between the two moves) waiting whole for the next run; every version is
// the old one; the next run leaves the new copy under its name and the old
// one kept (twice at most, after a kill between a second name and the replace).
TEST_P(VersionsRunTest, AKillBetweenAnyTwoStepsLeavesEveryCopyWholeAndTheNextRunFinishes) {
  const std::string oldBytes = "the report as it was";
  const std::string newBytes = "the report, emptied";
  int killedBetweenTheMoves = 0, killedUnderTwoNames = 0;
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE("killed at change " + std::to_string(killAt));
    fs = KillingFileSystem();
    Volume();
    fs.AddDir("C:\\WINDOWS");
    fs.AddDir(kDest);
    fs.AddFile("C:\\Data\\report.doc", oldBytes);
    fs.AddFile("C:\\Data\\other.txt", "other");
    At(14, 5);
    run.Run(job);
    fs.AddFile("C:\\Data\\report.doc", newBytes);

    fs.killAt = fs.changes + killAt;
    At(14, 6);
    bool killed = false;
    try {
      run.Run(job);
    } catch (const Killed&) {
      killed = true;
    }
    if (!killed) break;  // every step has had its kill

    const bool there = fs.Exists(kDest + "report.doc");
    const bool twoNames = there && Copy("report.doc") == oldBytes && !Versions().empty();
    killedUnderTwoNames += twoNames;
    if (there) {
      EXPECT_TRUE(Copy("report.doc") == oldBytes || Copy("report.doc") == newBytes) << Copy("report.doc");
    } else {
      ++killedBetweenTheMoves;
      EXPECT_EQ(Versions(), (std::map<std::string, std::string>{{"2026-12-15 14.06\\report.doc", oldBytes}}));
      EXPECT_EQ(fs.Content(kDest + "~Vuvuver.tmp\\~report.doc"), newBytes);
    }
    for (const auto& [path, bytes] : Versions()) EXPECT_EQ(bytes, oldBytes) << path;
    EXPECT_EQ(Copy("other.txt"), "other");

    // The next run, with the report taken out of the selection meanwhile,
    // finishes what was left: the new copy waiting whole goes under its name.
    const std::string left = there ? Copy("report.doc") : newBytes;
    fs.Revive();
    BackupJob other = job;
    other.entries = {"C:\\Data\\other.txt"};
    At(14, 9);
    run.Run(other);
    EXPECT_EQ(Copy("report.doc"), left);
    EXPECT_FALSE(fs.Exists(kDest + "~Vuvuver.tmp"));
    // And with it back, the copy is the new one and the old one is kept once.
    At(14, 10);
    run.Run(job);
    EXPECT_EQ(Copy("report.doc"), newBytes);
    const auto kept = Versions();
    ASSERT_EQ(kept.size(), twoNames ? 2u : 1u);
    for (const auto& [path, bytes] : kept) EXPECT_EQ(bytes, oldBytes) << path;
  }
  if (GetParam()) {
    EXPECT_EQ(killedBetweenTheMoves, 0) << "the backup name went missing";
    EXPECT_GE(killedUnderTwoNames, 1) << "no kill landed between the second name and the replace";
  } else {
    EXPECT_GE(killedBetweenTheMoves, 1) << "no kill landed between the two moves";
    EXPECT_EQ(killedUnderTwoNames, 0);
  }
}

// With second names the backup name is never moved away; without them the
// run learns so at its first kept copy and asks no more.
TEST_P(VersionsRunTest, EveryOldCopyIsKeptTheOneWayTheVolumeAllows) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    fs.AddFile(kDest + name, std::string("old ") + name);
    fs.AddFile(std::string("C:\\Data\\") + name, std::string("new ") + name);
    fs.Touch(std::string("C:\\Data\\") + name);  // written since its copy was made
  }
  fs.calls.clear();
  run.Run(job);
  EXPECT_EQ(Versions(), (std::map<std::string, std::string>{{"2026-12-15 14.05\\a.txt", "old a.txt"},
                                                            {"2026-12-15 14.05\\b.txt", "old b.txt"},
                                                            {"2026-12-15 14.05\\c.txt", "old c.txt"}}));
  EXPECT_EQ(Copy("b.txt"), "new b.txt");
  EXPECT_EQ(Calls("HardLink "), GetParam() ? 3 : 1);
  EXPECT_EQ(Calls("Rename " + kDest), GetParam() ? 0 : 3);
  // Each version is a file of its own now: the copy's changes leave it be.
  fs.SetAttributes(kDest + "a.txt", kReadOnly);
  fs.AddFile("C:\\Data\\a.txt", "newer a.txt");
  At(14, 7);
  run.Run(job);
  EXPECT_EQ(fs.Content(kVersions + "2026-12-15 14.05\\a.txt"), "old a.txt");
  EXPECT_EQ(fs.Attributes(kVersions + "2026-12-15 14.05\\a.txt") & kReadOnly, 0);
  EXPECT_EQ(fs.Content(kVersions + "2026-12-15 14.07\\a.txt"), "new a.txt");
}

// A new copy that cannot be read or cannot take its name keeps nothing: the
// old copy stays under its name alone (a copy never begun makes no run's
// folder either), and a retry keeps it once.
TEST_P(VersionsRunTest, ACopyThatFailsLeavesNoVersionAndARetryKeepsOne) {
  struct Case {
    const char* what;
    fakes::Op op;
    std::string path;
    int number;
    bool folderMade;
  };
  const Case cases[] = {
      {"the source unreadable", fakes::Op::kReadSource, "C:\\Data\\a.txt", kDeviceIO, false},
      {"the replace refused", fakes::Op::kReplace, kDest + "a.txt", kDiskFull, true},
  };
  int minute = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs.AddFile(kDest + "a.txt", "old a");
    fs.AddFile("C:\\Data\\a.txt", "new a");
    fs.Touch("C:\\Data\\a.txt");
    fs.FailOn(c.op, c.path, c.number, 1);
    prompter.shown.clear();
    prompter.answers = {Answer::kNo};
    At(14, minute);
    run.Run(job);
    EXPECT_EQ(Copy("a.txt"), "old a");
    EXPECT_EQ(prompter.shown.size(), 1u);
    const std::string folder = "2026-12-15 14." + std::to_string(minute);
    EXPECT_EQ(fs.Exists(kVersions + folder), c.folderMade);
    EXPECT_TRUE(Versions().empty());

    fs.FailOn(c.op, c.path, c.number, 1);
    prompter.answers = {Answer::kYes};
    At(14, ++minute);
    run.Run(job);
    EXPECT_EQ(Copy("a.txt"), "new a");
    EXPECT_EQ(Versions(), (std::map<std::string, std::string>{
                              {"2026-12-15 14." + std::to_string(minute) + "\\a.txt", "old a"}}));
    for (const std::string& path : fs.FilesUnder(kVersions)) fs.Remove(path);
    for (const std::string& path : fs.DirsUnder(kVersions)) fs.Remove(path);
    ++minute;
  }
}

INSTANTIATE_TEST_SUITE_P(SecondNamesOrNone, VersionsRunTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithSecondNames" : "WithoutSecondNames";
                         });

}  // namespace
}  // namespace pelvar
