// The copies a run writes over, kept by the real program: a report written
// over with zeros of its length is in "Versions Vuvuver\<run>" after the
// next run, byte for byte; and the setting's place in the settings file.
#include <windows.h>

#include <cstdio>

#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

const char* const kVersions = "C:\\e2e\\dst\\Versions Vuvuver";

class VersionsTest : public AppTest {
 protected:
  // "yyyy-mm-dd hh.mm" of the local time now.
  static std::string RunFolderNow() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char name[32];
    wsprintfA(name, "%04d-%02d-%02d %02d.%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    return name;
  }

  // A report of some length, and a job backing up its folder into C:\e2e\dst.
  static std::string Report() {
    std::string report = "PK\x03\x04 the report, as it was written";
    for (int i = 0; i < 200; ++i) report += " paragraph " + std::to_string(i);
    return report;
  }
  void WriteTheJob() {
    StoredJob job;
    job.always_at = "03:17";
    job.dir = "C:\\e2e\\dst";
    job.entries = {"C:\\e2e\\src\\*.*"};
    ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  }
};

TEST_F(VersionsTest, AReportWrittenOverWithZerosIsKeptAsItWasUnderTheNextRunsFolder) {
  const std::string report = Report();
  ASSERT_TRUE(MakeTree(kRoot, {{"src\\report.docx", report}, {"src\\same.txt", "unchanged"}, {"dst\\", ""}}));
  ASSERT_NO_FATAL_FAILURE(WriteTheJob());
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  EXPECT_EQ(app_.Text(ids::kKeepDaysBox), "30");

  ASSERT_NO_FATAL_FAILURE(RunByHand());
  EXPECT_EQ(Bytes("C:\\e2e\\dst\\report.docx"), report);
  EXPECT_TRUE(FoldersIn(kVersions).empty()) << "the first run replaced nothing";

  // Damaged in place: the same length, nothing but zeros.
  const std::string zeros(report.size(), '\0');
  Sleep(50);
  ASSERT_TRUE(WriteFileBytes("C:\\e2e\\src\\report.docx", zeros));
  const std::string before = RunFolderNow();
  ASSERT_NO_FATAL_FAILURE(RunByHand());
  const std::string after = RunFolderNow();

  EXPECT_EQ(Bytes("C:\\e2e\\dst\\report.docx"), zeros);
  const std::vector<std::string> runs = FoldersIn(kVersions);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0] == before || runs[0] == after) << runs[0] << " not the run's start " << before;
  const std::string folder = std::string(kVersions) + "\\" + runs[0];
  // Beside it the folder's own list, which names it alone.
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Index Vuvuver.txt", "report.docx"}))
      << "the unchanged file kept no version";
  EXPECT_NE(Bytes(folder + "\\Index Vuvuver.txt").find("\r\nreport.docx\tC:\\e2e\\src\\report.docx\t"), std::string::npos);
  EXPECT_EQ(Bytes(folder + "\\Index Vuvuver.txt").find("same.txt"), std::string::npos);
  EXPECT_EQ(Bytes(folder + "\\report.docx"), report);
  // The destination's own files: the copies and the index, nothing else.
  EXPECT_EQ(FilesIn("C:\\e2e\\dst"), (std::vector<std::string>{"Index Vuvuver.txt", "report.docx", "same.txt"}));
  EXPECT_EQ(Bytes("C:\\e2e\\dst\\Index Vuvuver.txt").find("Versions"), std::string::npos);
}

// The restore from the command line "as it was on" the minute before the
// run that wrote over the report: the report comes back byte for byte from
// its kept version; without /asof, the zeros of the current copy.
TEST_F(VersionsTest, TheCommandLineRestoresTheReportAsItWasBeforeItWasWrittenOver) {
  const std::string report = Report();
  ASSERT_TRUE(MakeTree(kRoot, {{"src\\report.docx", report}, {"dst\\", ""}}));
  ASSERT_NO_FATAL_FAILURE(WriteTheJob());
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_NO_FATAL_FAILURE(RunByHand());
  const std::string zeros(report.size(), '\0');
  Sleep(50);
  ASSERT_TRUE(WriteFileBytes("C:\\e2e\\src\\report.docx", zeros));
  ASSERT_NO_FATAL_FAILURE(RunByHand());
  app_.End();
  const std::vector<std::string> runs = FoldersIn(kVersions);
  ASSERT_EQ(runs.size(), 1u);

  // The minute before the second run's start: the report was not written over yet.
  SYSTEMTIME t{};
  ASSERT_EQ(sscanf(runs[0].c_str(), "%4hu-%2hu-%2hu %2hu.%2hu", &t.wYear, &t.wMonth, &t.wDay, &t.wHour, &t.wMinute),
            5);
  FILETIME f;
  ASSERT_TRUE(SystemTimeToFileTime(&t, &f));
  ULARGE_INTEGER ticks{{f.dwLowDateTime, f.dwHighDateTime}};
  ticks.QuadPart -= 600000000ull;
  f = {ticks.LowPart, ticks.HighPart};
  ASSERT_TRUE(FileTimeToSystemTime(&f, &t));
  char before[32];
  wsprintfA(before, "%04d-%02d-%02d %02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);

  const auto restore = [&](const std::string& arguments) {
    App program;
    std::string error;
    EXPECT_TRUE(program.Start(AppPath(), arguments, &error)) << error;
    if (!program.WaitExit(60000)) return -1;
    return static_cast<int>(program.ExitCode());
  };
  EXPECT_EQ(restore(std::string("/restore C:\\e2e\\dst /to C:\\e2e\\then /asof \"") + before + "\""), 0);
  EXPECT_EQ(Bytes("C:\\e2e\\then\\C\\e2e\\src\\report.docx"), report);
  EXPECT_EQ(restore("/restore C:\\e2e\\dst /to C:\\e2e\\now"), 0);
  EXPECT_EQ(Bytes("C:\\e2e\\now\\C\\e2e\\src\\report.docx"), zeros);
  // A moment that is none: named in a message box, exit code 2.
  App program;
  std::string error;
  ASSERT_TRUE(program.Start(AppPath(), "/restore C:\\e2e\\dst /asof \"2026-02-30 10:00\"", &error)) << error;
  MessageBoxInfo box;
  ASSERT_TRUE(program.WaitBox(&box, kBoxTimeoutMs));
  EXPECT_EQ(box.text.rfind("The switch /asof needs a date and time of the form yyyy-mm-dd hh:mm, not: 2026-02-30 10:00\n", 0),
            0u)
      << box.text;
  App::Answer(box, IDOK);
  ASSERT_TRUE(program.WaitExit(10000));
  EXPECT_EQ(program.ExitCode(), 2u);
}

// A file from before the setting means 30 days, and the save adds the
// section after the others; a stored value comes back in the box.
TEST_F(VersionsTest, TheSettingIsASectionOfItsOwnAfterTheOthers) {
  ASSERT_TRUE(MakeTree(kRoot, {{"src\\a.txt", "a"}, {"dst\\", ""}}));
  StoredJob job;
  job.always_at = "03:17";
  job.dir = "C:\\e2e\\dst";
  job.entries = {"C:\\e2e\\src\\*.*"};
  job.keep_days = "";
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  EXPECT_EQ(app_.Text(ids::kKeepDaysBox), "30");
  EXPECT_TRUE(NoBox(300));

  ASSERT_TRUE(app_.SelectTab(2));
  app_.ClickInto(ids::kKeepDaysBox);
  SendMessageA(app_.Control(ids::kKeepDaysBox), EM_SETSEL, 0, -1);
  app_.Type(ids::kKeepDaysBox, "9x0");  // the box takes digits only
  ASSERT_TRUE(WaitUntil([&] { return app_.Text(ids::kKeepDaysBox) == "90"; }, 3000))
      << app_.Text(ids::kKeepDaysBox);
  app_.Click(ids::kCommand3);
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 5000)) << "not saved";
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(SettingsPath(), &bytes));
  job.keep_days = "90";
  EXPECT_EQ(FormatIni(ParseIni(bytes)), FormatIni(job.Lines())) << "file on disk:\n" << bytes;
  const std::string tail = "[Versions]\r\nDays=90\r\n";
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail) << bytes;
  app_.End();

  // At the next start the box holds what was saved.
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  EXPECT_EQ(app_.Text(ids::kKeepDaysBox), "90");
}

}  // namespace
}  // namespace pelvar::e2e
