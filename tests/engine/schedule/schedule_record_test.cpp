/*
 * Checks the small file that remembers the last occurrence and the last run's summary between
 * starts. A change is written to a temporary file that then replaces the record, so a failed write
 * leaves the old content readable. Load comes first in each test, as it tells the record its
 * directory. The fake profile writes into the fake file system, where the tests read the raw
 * content or load it through a second ScheduleRecord.
 */
#include "engine/schedule/schedule_record.h"

#include <gtest/gtest.h>

#include "engine/schedule/calendar_minute.h"
#include "engine/run/copy_run.h"
#include "engine/schedule/last_summary_view.h"
#include "engine/base/numbered_error.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_profile.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::FakeFileSystem;
using fakes::FakeProfile;
using fakes::Op;

constexpr const char* kDir = "C:\\WINDOWS\\";
constexpr const char* kRecord = "C:\\WINDOWS\\Vuvuver Schedule.ini";
// A new record is built under this name and then takes the place of kRecord.
constexpr const char* kFresh = "C:\\WINDOWS\\Vuvuver Schedule.new";
// The settings file, which writing the record must not touch.
constexpr const char* kIni = "C:\\WINDOWS\\Vuvuver.ini";

DateTime D(const char* text) {
  DateTime when;
  EXPECT_TRUE(ParseMinuteText(text, when));
  return when;
}

struct RecordTest : testing::Test {
  FakeFileSystem fs;
  FakeProfile profile{fs};
  ScheduleRecord record{profile, fs};

  // Loads through a new object, so it sees what reached the file and not what `record` still holds
  // in memory. Gives "" when there is no occurrence.
  std::string Reloaded(std::string* summary = nullptr) {
    ScheduleRecord again{profile, fs};
    again.Load(kDir);
    if (summary) *summary = again.Summary();
    return again.Occurrence() ? MinuteText(*again.Occurrence()) : "";
  }
};

TEST_F(RecordTest, KeepsTheOccurrenceAndSummaryInAFileOfItsOwn) {
  fs.AddFile(kIni, "[When]\r\nAlwaysAt=07:30\r\n");
  record.Load(kDir);
  EXPECT_FALSE(record.Occurrence());
  record.SetOccurrence(D("2026-12-16 07:30"));
  record.SetSummary("Copied 3 files, 0.02 Mb, from 07:30 to 07:31 of 12/16/2026.");
  EXPECT_EQ(fs.Content(kRecord),
            "[Schedule]\r\nOccurrence=2026-12-16 07:30\r\n[Last run]\r\n"
            "Summary=Copied 3 files, 0.02 Mb, from 07:30 to 07:31 of 12/16/2026.\r\n");
  EXPECT_FALSE(fs.Exists(kFresh));
  EXPECT_EQ(fs.Content(kIni), "[When]\r\nAlwaysAt=07:30\r\n");
  std::string summary;
  EXPECT_EQ(Reloaded(&summary), "2026-12-16 07:30");
  EXPECT_EQ(summary, "Copied 3 files, 0.02 Mb, from 07:30 to 07:31 of 12/16/2026.");
}

TEST_F(RecordTest, IsWrittenWholeAndMovedInPlaceInOneStep) {
  record.Load(kDir);
  record.SetOccurrence(D("2026-12-15 07:30"));
  // Forgets the calls of the first write, so that the ones below belong to replacing a record that
  // already exists.
  fs.calls.clear();
  record.SetOccurrence(D("2026-12-16 07:30"));
  ASSERT_FALSE(fs.calls.empty());
  // The replacement has to be the last step: a write after it would change the live record in
  // place. The search below does not trip over the record's own name, where a space follows
  // "Vuvuver".
  EXPECT_EQ(fs.calls.back(), std::string("Replace ") + kFresh + " " + kRecord);
  for (const std::string& call : fs.calls) EXPECT_EQ(call.find("Vuvuver.ini"), std::string::npos) << call;
}

TEST_F(RecordTest, AFailedWriteLeavesTheOldRecordAndShowsNothing) {
  record.Load(kDir);
  record.SetOccurrence(D("2026-12-15 07:30"));
  struct Case {
    const char* name;
    std::function<void()> fault;
  };
  const Case cases[] = {
      {"the move refused", [&] { fs.FailOn(Op::kReplace, kRecord, kPermissionDenied); }},
      {"the profile refuses the write", [&] { profile.refuse = {"*"}; }},
      {"the temporary file cannot be made", [&] {
         // The directory takes the temporary file's name, and the failing delete keeps it from
         // being cleared away first.
         fs.AddDir(kFresh);  // a directory where the file should be
         fs.FailOn(Op::kDelete, kFresh, kPathFileAccess);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault();
    record.SetOccurrence(D("2026-12-16 07:30"));
    EXPECT_EQ(Reloaded(), "2026-12-15 07:30");
    // Each case has to start from a working file system. The faults go first because one of them
    // makes deleting kFresh fail, and Remove is about to do just that.
    fs.ClearFaults();
    profile.refuse.clear();
    if (fs.IsDir(kFresh)) fs.Remove(kFresh);
  }
  // A leftover of an interrupted write does not mix into the next one.
  fs.AddFile(kFresh, "[Schedule]\r\nOccurrence=2030-01-01 00:00\r\nStale=1\r\n");
  // Had the new values been written into the leftover, its Stale key would have come along into
  // the record.
  record.SetOccurrence(D("2026-12-17 07:30"));
  EXPECT_EQ(Reloaded(), "2026-12-17 07:30");
  EXPECT_EQ(fs.Content(kRecord).find("Stale"), std::string::npos);
}

TEST_F(RecordTest, ASummaryBeyondTheCodePageIsKeptWhole) {
  record.Load(kDir);
  // The two bytes before the full stop are not ASCII. Comparing the whole string shows that they
  // come back unchanged and that nothing after them is cut off.
  const std::string summary = "Copied 1 files, 0.00 Mb, from 07:30 to 07:31 of 16.12.2026 \xD0\xB3.";
  record.SetSummary(summary);
  std::string back;
  Reloaded(&back);
  EXPECT_EQ(back, summary);
}

TEST(KeepSummary, TheSummaryOfARunThatReturnedIsKept) {
  FakeFileSystem fs;
  FakeProfile profile{fs};
  ScheduleRecord record{profile, fs};
  record.Load(kDir);
  fakes::FakeClock clock;
  clock.now = D("2026-12-16 07:30");
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView window;
  // Stands between the run and the window: it passes the labels on and holds the summary for
  // KeepSummary, which is called once Run has returned.
  LastSummaryView view{window};
  CopyRun copyRun{fs, clock, prompter, view, kDir};
  BackupJob job;
  job.saveLog = false;
  copyRun.Run(job);
  KeepSummary(view, copyRun, record);
  // The job has no entries, hence 0 files, and the fake clock stands still, hence the same start
  // and end time.
  std::string expected = "Copied 0 files, 0.00 Mb, from 07:30 to 07:30 of 12/16/2026.";
  EXPECT_EQ(window.labels[14], expected);
  ScheduleRecord again{profile, fs};
  again.Load(kDir);
  EXPECT_EQ(again.Summary(), expected);
}

}  // namespace
}  // namespace pelvar
