// A restore "as it was on" a moment, on the fake file system: each line from
// the first version kept after the moment, else from its current copy, and a
// line first copied after it (with no version to cover it) not restored; the
// states judged against the copy chosen; one version taken from a line's list.
#include <gtest/gtest.h>

#include "engine/restore/as_of_choice.h"
#include "engine/restore/restore_command_line.h"
#include "engine/restore/restore_run.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

const std::string kBackup = "D:\\Backup\\";
const std::string kVersions = kBackup + "Versions Vuvuver\\";
const std::string kSources = "C:\\Users\\me\\";
constexpr FileTime kDay = 864000000000ull;
constexpr FileTime kFirst = 134100000000000000ull;

class Quiet : public RestoreProgress {
  void Restoring(std::size_t, std::size_t, const std::string&) override {}
  bool Cancelled() override { return false; }
  bool GoOnAfterDiskFull(const std::string&) override { return true; }
  void Pulse() override {}
};

// Runs: 12-10 09:00 (the first backup: plain, once, many), 12-11 08:00,
// 12-12 10:00, 12-13 12:00 (late's first copy), 12-14 18:30. A run folder
// holds the copies it wrote over: "once" was written over once, "many" three
// times, "plain" and "late" never.
class AsOfTest : public ::testing::Test {
 protected:
  AsOfTest() {
    fs.AddDir("C:\\Data");
    fs.AddDir(kSources);
    fs.AddDir("E:\\");
    Version("2026-12-11 08.00", "many.txt", "many as first copied", 0);
    Version("2026-12-12 10.00", "many.txt", "many of 12-11", 1);
    Version("2026-12-12 10.00", "once.txt", "once as first copied", 0);
    Version("2026-12-14 18.30", "many.txt", "many of 12-12", 2);
    fs.AddFile(kVersions + "2026-12-14 18.30\\gone from the index.txt", "x");
    fs.AddDir(kVersions + "not a run");
    fs.AddFile(kVersions + "not a run\\plain.txt", "x");
    Current("plain.txt", "2026-12-10 09:00", "plain now", 0, false);
    Current("once.txt", "2026-12-12 10:00", "once now", 2, true);
    Current("many.txt", "2026-12-14 18:30", "many now", 4, true);
    Current("late.txt", "2026-12-13 12:00", "late now", 3, true);
    fs.AddFile(kBackup + "Index Vuvuver.txt", index);
    catalog.emplace(RestoreCatalog::Read(fs, kBackup));
    versions.Read(fs, *catalog);
  }

  void Version(const std::string& run, const std::string& name, const std::string& content, int day) {
    fs.now = kFirst + day * kDay;
    fs.AddFile(kVersions + run + "\\" + name, content);
  }
  // The current copy, its line, and its source as the copy was taken (or none).
  void Current(const std::string& name, const std::string& copied, const std::string& content, int day,
               bool source) {
    fs.now = kFirst + day * kDay;
    fs.AddFile(kBackup + name, content);
    if (source) fs.AddFile(kSources + name, content);
    index += name + "\t" + kSources + name + "\t" + copied + "\r\n";
  }

  std::size_t Line(const std::string& name) const {
    for (std::size_t i = 0; i < catalog->size(); ++i)
      if (catalog->BackupName(i) == name) return i;
    ADD_FAILURE() << name;
    return 0;
  }

  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
  std::optional<RestoreCatalog> catalog;
  KeptVersions versions;
};

TEST_F(AsOfTest, EachLinesVersionsAreFoundOldestFirstWithTheirRunsAndLengths) {
  EXPECT_EQ(versions.Count(Line("plain.txt")), 0u);
  EXPECT_EQ(versions.Count(Line("late.txt")), 0u);
  ASSERT_EQ(versions.Count(Line("once.txt")), 1u);
  ASSERT_EQ(versions.Count(Line("many.txt")), 3u);
  const std::size_t many = Line("many.txt");
  EXPECT_EQ(versions.At(many, 0).minute, 202612110800u);
  EXPECT_EQ(versions.At(many, 1).minute, 202612121000u);
  EXPECT_EQ(versions.At(many, 2).minute, 202612141830u);
  EXPECT_EQ(versions.At(many, 1).length, static_cast<std::int64_t>(std::string("many of 12-11").size()));
  EXPECT_EQ(versions.At(many, 1).lastWrite, kFirst + kDay);
  EXPECT_EQ(versions.Path(*catalog, many, 2), kVersions + "2026-12-14 18.30\\many.txt");
  EXPECT_EQ(versions.Shown(*catalog, many, 0), "Versions Vuvuver\\2026-12-11 08.00\\many.txt");
}

// The whole restore from the command line, into a folder of its own per moment.
TEST_F(AsOfTest, TheCommandLineRestoresEachFileAsItWasOnTheMoment) {
  const std::string none = "(not restored)";
  struct Case {
    const char* what;
    std::string asOf;  // empty: no /asof
    std::string plain, once, many, late;
    int exit = kExitRestored;
  };
  const Case cases[] = {
      {"before the first backup", "2026-12-09 12:00", none, "once as first copied", "many as first copied", none},
      {"between two runs", "2026-12-11 20:00", "plain now", "once as first copied", "many of 12-11", none},
      {"a minute before a run", "2026-12-12 09:59", "plain now", "once as first copied", "many of 12-11", none},
      {"at a run's start minute", "2026-12-12 10:00", "plain now", "once now", "many of 12-12", none},
      {"after the last run", "2026-12-15 08:00", "plain now", "once now", "many now", "late now"},
      {"now", "", "plain now", "once now", "many now", "late now"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string into = "E:\\R" + std::to_string(n++);
    std::vector<std::string> args = {"/restore", kBackup, "/to", into};
    if (!c.asOf.empty()) args.insert(args.end(), {"/asof", c.asOf});
    const RestoreCommand command = ParseRestoreCommand(args);
    ASSERT_EQ(command.kind, RestoreCommand::Kind::kRestore) << command.problem;
    EXPECT_EQ(RunRestoreCommand(command, fs, clock, "C:\\Data\\"), c.exit) << c.what;
    const std::string at = into + "\\C\\Users\\me\\";
    const auto got = [&](const char* name) {
      return fs.Exists(at + name) ? fs.Content(at + name) : none;
    };
    EXPECT_EQ(got("plain.txt"), c.plain) << c.what;
    EXPECT_EQ(got("once.txt"), c.once) << c.what;
    EXPECT_EQ(got("many.txt"), c.many) << c.what;
    EXPECT_EQ(got("late.txt"), c.late) << c.what;
  }
}

TEST_F(AsOfTest, TheLogSaysTheMomentAndWhichVersionEachFileCameFrom) {
  const RestoreCommand command =
      ParseRestoreCommand({"/restore", kBackup, "/to", "E:\\R", "/asof", "2026-12-11 20:00"});
  ASSERT_EQ(RunRestoreCommand(command, fs, clock, "C:\\Data\\"), kExitRestored);
  const std::string log = fs.Content("C:\\Data\\Restore Vuvuver.txt");
  EXPECT_NE(log.find(", as it was on 2026-12-11 20:00, started "), std::string::npos) << log;
  EXPECT_NE(log.find("many.txt\tRestored to E:\\R\\C\\Users\\me\\many.txt from "
                     "Versions Vuvuver\\2026-12-12 10.00\\many.txt\r\n"),
            std::string::npos)
      << log;
  // The current copy keeps the line it always had.
  EXPECT_NE(log.find("plain.txt\tRestored to E:\\R\\C\\Users\\me\\plain.txt\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("late.txt\tNot restored: the backup held no copy of it on 2026-12-11 20:00\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Restored 3 files, 1 skipped, 0 failed"), std::string::npos) << log;
}

TEST_F(AsOfTest, TheStatesAreJudgedAgainstTheCopyChosen) {
  catalog->Survey(fs);
  versions.LookAtSources(fs, *catalog);
  AsOfChoice asOf(*catalog, versions);
  struct Case {
    std::uint64_t moment;
    LineState plain, once, many, late;
  };
  const Case cases[] = {
      {kAsOfNow, LineState::kMissingAtSource, LineState::kSame, LineState::kSame, LineState::kSame},
      {202612091200, LineState::kNoCopyThen, LineState::kNewerAtSource, LineState::kNewerAtSource,
       LineState::kNoCopyThen},
      {202612121000, LineState::kMissingAtSource, LineState::kSame, LineState::kNewerAtSource, LineState::kNoCopyThen},
      {202612150800, LineState::kMissingAtSource, LineState::kSame, LineState::kSame, LineState::kSame},
  };
  for (const Case& c : cases) {
    asOf.Choose(c.moment);
    EXPECT_EQ(asOf.State(Line("plain.txt")), c.plain) << c.moment;
    EXPECT_EQ(asOf.State(Line("once.txt")), c.once) << c.moment;
    EXPECT_EQ(asOf.State(Line("many.txt")), c.many) << c.moment;
    EXPECT_EQ(asOf.State(Line("late.txt")), c.late) << c.moment;
  }
}

// The versions list: one line put back from the version picked, or from its current copy.
TEST_F(AsOfTest, OneVersionOfALineIsRestoredAsPicked) {
  const std::size_t many = Line("many.txt");
  struct Case {
    std::size_t version;
    std::string content;
  };
  const Case cases[] = {{0, "many as first copied"}, {2, "many of 12-12"}, {3, "many now"}};
  int n = 0;
  for (const Case& c : cases) {
    OneVersion one(*catalog, versions, c.version);
    RestoreChoice choice;
    choice.intoFolder = "E:\\V" + std::to_string(n++);
    choice.copies = &one;
    Quiet progress;
    const RestoreSummary summary = RestoreRun(fs, clock, "").Restore(*catalog, {many}, choice, progress);
    EXPECT_EQ(summary.restored, 1u) << c.version;
    const std::string target = choice.intoFolder + "\\C\\Users\\me\\many.txt";
    EXPECT_EQ(fs.Content(target), c.content) << c.version;
  }
  // "Leave it" holds for a version too: the file there stays.
  OneVersion oldest(*catalog, versions, 0);
  RestoreChoice choice;
  choice.copies = &oldest;
  Quiet progress;
  const RestoreSummary left = RestoreRun(fs, clock, "").Restore(*catalog, {many}, choice, progress);
  EXPECT_EQ(left.skipped, 1u);
  EXPECT_EQ(fs.Content(kSources + "many.txt"), "many now");
  // Replacing when the copy is newer: the oldest version is older than the source, so it stays too.
  choice.replaceWhenCopyNewer = true;
  const RestoreSummary older = RestoreRun(fs, clock, "").Restore(*catalog, {many}, choice, progress);
  EXPECT_EQ(older.skipped, 1u);
  EXPECT_EQ(fs.Content(kSources + "many.txt"), "many now");
}

// A run folder's own list gives its versions their hashes, and is no version
// itself; the current copy's hash is the index's.
TEST_F(AsOfTest, EachCopyChosenTakesItsHashFromTheIndexOrItsRunFoldersList) {
  const std::string head = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
  const auto line = [&](const std::string& name, const std::string& copied, const std::string& bytes) {
    return name + "\t" + kSources + name + "\t" + copied + "\t" + HashText(HashOfBytes(bytes)) + "\t\r\n";
  };
  // 12-11 08.00 has no list; 12-14 18.30's names only another copy.
  fs.AddFile(kVersions + "2026-12-12 10.00\\Index Vuvuver.txt",
             head + line("MANY.txt", "2026-12-11 08:00", "many of 12-11") + line("once.txt", "2026-12-10 09:00", "once"));
  fs.AddFile(kVersions + "2026-12-14 18.30\\Index Vuvuver.txt", head + line("gone from the index.txt", "", "x"));
  // A line of the list's own name (an index edited by hand) finds no version in the lists.
  fs.AddFile(kBackup + "Index Vuvuver.txt", head + line("many.txt", "2026-12-14 18:30", "many now") +
                                                "plain.txt\t" + kSources + "plain.txt\t2026-12-10 09:00\t\t\r\n" +
                                                line("Index Vuvuver.txt", "2026-12-10 09:00", "odd"));
  catalog.emplace(RestoreCatalog::Read(fs, kBackup));
  versions.Read(fs, *catalog);
  const std::size_t many = Line("many.txt"), plain = Line("plain.txt");
  EXPECT_EQ(catalog->Hash(many), HashOfBytes("many now"));
  EXPECT_FALSE(catalog->Hash(plain).known);
  EXPECT_EQ(versions.Count(Line("Index Vuvuver.txt")), 0u);
  ASSERT_EQ(versions.Count(many), 3u);
  EXPECT_FALSE(versions.At(many, 0).hash.known) << "no list";
  EXPECT_EQ(versions.At(many, 1).hash, HashOfBytes("many of 12-11"));
  EXPECT_FALSE(versions.At(many, 2).hash.known) << "a list that does not name it";

  AsOfChoice asOf(*catalog, versions);
  asOf.Choose(202612111200);
  const ChosenCopy version = asOf.Chosen(many);
  EXPECT_EQ(version.kind, ChosenCopy::Kind::kVersion);
  EXPECT_EQ(version.hash, HashOfBytes("many of 12-11"));
  asOf.Choose(kAsOfNow);
  EXPECT_EQ(asOf.Chosen(many).kind, ChosenCopy::Kind::kCurrent);
  EXPECT_EQ(asOf.Chosen(many).hash, HashOfBytes("many now"));
  EXPECT_EQ(OneVersion(*catalog, versions, 1).Chosen(many).hash, HashOfBytes("many of 12-11"));
  EXPECT_EQ(OneVersion(*catalog, versions, 3).Chosen(many).hash, HashOfBytes("many now"));
}

// A copy a restore found damaged is told so where that copy is the one chosen.
TEST_F(AsOfTest, ACopyFoundDamagedShowsAsDamagedWhileItIsTheOneChosen) {
  catalog->Survey(fs);
  versions.LookAtSources(fs, *catalog);
  const std::size_t many = Line("many.txt"), once = Line("once.txt");
  catalog->MarkDamaged(many, versions.Path(*catalog, many, 1));
  AsOfChoice asOf(*catalog, versions);
  asOf.Choose(202612111200);  // many's version of 12-12 10.00
  EXPECT_EQ(asOf.State(many), LineState::kDamagedInBackup);
  EXPECT_EQ(asOf.State(once), LineState::kNewerAtSource);
  asOf.Choose(202612130000);  // its version of 12-14 18.30
  EXPECT_EQ(asOf.State(many), LineState::kNewerAtSource);
  asOf.Choose(kAsOfNow);
  EXPECT_EQ(asOf.State(many), LineState::kSame);
  EXPECT_EQ(catalog->State(many), LineState::kSame);

  catalog->MarkDamaged(once);
  catalog->Survey(fs);  // the copy in the backup is as it was
  asOf.Choose(kAsOfNow);
  EXPECT_EQ(catalog->State(once), LineState::kDamagedInBackup);
  EXPECT_EQ(asOf.State(once), LineState::kDamagedInBackup);
  EXPECT_STREQ(LineStateText(asOf.State(once)), "Damaged in the backup");
  asOf.Choose(202612111200);  // once's only version, not found damaged
  EXPECT_EQ(asOf.State(once), LineState::kNewerAtSource);
}

TEST(MomentTest, TextsAndMoments) {
  struct Case {
    const char* text;
    std::uint64_t moment;
  };
  const Case cases[] = {
      {"2026-12-17 14:05", 202612171405}, {"2024-02-29 00:00", 202402290000}, {"2026-12-17   14:05", 202612171405},
      {"2026-02-29 10:00", 0},            {"2026-13-01 10:00", 0},            {"2026-12-17 14:60", 0},
      {"2026-12-17T14:05", 0},            {"2026-12-17 14.05", 0},            {"2026-12-17 14:05 ", 0},
      {"1600-12-17 14:05", 0},            {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMoment(c.text), c.moment) << c.text;
}

}  // namespace
}  // namespace pelvar
