// A whole run over real files with the real platform: copies, the run log's
// bytes and what the user is told.
#include "engine/run/copy_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

DateTime FromFileTime(const FILETIME& ft) {
  SYSTEMTIME st;
  FileTimeToSystemTime(&ft, &st);
  return FromSystemTime(st);
}

FILETIME ToFileTime(const DateTime& t) {
  SYSTEMTIME st = ToSystemTime(t);
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  return ft;
}

// Every text `format` gives for the seconds from `from` to `to`.
template <typename F>
std::set<std::string> Between(const DateTime& from, const DateTime& to, F format) {
  std::set<std::string> texts;
  FILETIME a = ToFileTime(from), b = ToFileTime(to);
  ULARGE_INTEGER at{}, end{};
  at.LowPart = a.dwLowDateTime;
  at.HighPart = a.dwHighDateTime;
  end.LowPart = b.dwLowDateTime;
  end.HighPart = b.dwHighDateTime;
  for (; at.QuadPart <= end.QuadPart; at.QuadPart += 10000000ULL) {
    FILETIME ft{at.LowPart, at.HighPart};
    texts.insert(format(FromFileTime(ft)));
  }
  return texts;
}

// Splits at CRLF; a lone LF or CR inside a line stays in it.
std::vector<std::string> Lines(const std::string& bytes, bool* endsWithCrLf) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(bytes.substr(start, at - start));
  *endsWithCrLf = start == bytes.size();
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Names in a directory, hidden ones too, sorted.
std::vector<std::string> Names(FileSystem& fs, const std::string& dir) {
  std::vector<std::string> names = fs.List(dir + "*.*", ListFilter::kEverything);
  std::sort(names.begin(), names.end());
  return names;
}

class CopyRunWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeDir(root / "Docs");
    testing::MakeDir(root / "Docs\\sub");
    testing::MakeDir(root / "Other");
    testing::MakeDir(root / "Safe");
    testing::MakeDir(root / "Windows");
    ASSERT_TRUE(WriteBytes(root / "Docs\\a.txt", std::string(1024 * 1024, 'a')));
    ASSERT_TRUE(WriteBytes(root / "Docs\\b.txt", std::string(512 * 1024, 'b')));
    ASSERT_TRUE(WriteBytes(root / "Docs\\hidden.txt", "h"));
    ASSERT_TRUE(SetFileAttributesA((root / "Docs\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(WriteBytes(root / "Docs\\sub\\deep.txt", "deep"));
    ASSERT_TRUE(WriteBytes(root / "Other\\c.txt", "see"));
    ASSERT_TRUE(WriteBytes(root / "Safe\\c.txt", "an older copy, to be overwritten"));
    ASSERT_TRUE(WriteBytes(log, "the log of an earlier run, longer than the new one can be ..."));
  }

  void RunJob() {
    CopyRun run(fs, clock, prompter, view, root / "Windows\\");
    before = clock.Now();
    run.Run(job);
    after = clock.Now();
  }

  TempDir root;
  const std::string log = root / "Windows\\Log Vuvuver.txt";
  FileSystemWin32 fs;
  ClockWin32 clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  BackupJob job;
  DateTime before, after;
};

TEST_F(CopyRunWin32Test, CopiesFlatAndWritesTheLog) {
  job.entries = {root / "Docs\\*.*", root / "Other\\c.txt", root / "Other\\vanished.txt"};
  job.destinationDir = root / "Safe";  // no trailing backslash: the run adds it
  job.saveLog = true;
  RunJob();

  EXPECT_EQ(ReadBytes(root / "Safe\\a.txt"), std::string(1024 * 1024, 'a'));
  EXPECT_EQ(ReadBytes(root / "Safe\\b.txt"), std::string(512 * 1024, 'b'));
  EXPECT_EQ(ReadBytes(root / "Safe\\c.txt"), "see");
  EXPECT_EQ(GetFileAttributesA((root / "Safe\\hidden.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((root / "Safe\\deep.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((root / "Safe\\sub").c_str()), INVALID_FILE_ATTRIBUTES);

  // The vanished entry is the one thing the user hears about.
  ASSERT_EQ(prompter.shown.size(), 1u) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(prompter.shown[0].text, "File not found! (erro 53)\n\n" + (root / "Other\\vanished.txt"));

  bool crlfAtEnd = false;
  std::vector<std::string> lines = Lines(ReadBytes(log), &crlfAtEnd);
  EXPECT_TRUE(crlfAtEnd);
  ASSERT_EQ(lines.size(), 7u);
  auto headers = Between(before, after, [&](const DateTime& t) {
    return "Initializing backup at " + clock.GeneralDate(t);
  });
  EXPECT_TRUE(headers.count(lines[0])) << lines[0];
  EXPECT_EQ(lines[1], "");
  // The directory's rows come in the order the file system lists them.
  std::vector<std::string> rows;
  for (const std::string& name : fs.List(root / "Docs\\*.*", ListFilter::kPlainFiles))
    rows.push_back(root / ("Docs\\" + name) + " --> " + (root / ("Safe\\" + name)) + ", status: Ok!");
  rows.push_back(root / "Other\\c.txt" + " --> " + (root / "Safe\\c.txt") + ", status: Ok!");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 5), rows);
  EXPECT_EQ(lines[5], "");
  std::set<std::string> summaries;
  for (const std::string& to : Between(before, after, [&](const DateTime& t) { return clock.ShortTime(t); }))
    summaries.insert("Copied 3 files, " + clock.StandardNumber(1.5 + 3.0 / 1024 / 1024) + " Mb, from " +
                     clock.ShortTime(before) + " to " + to + " of " + clock.ShortDate(before) + ".");
  EXPECT_TRUE(summaries.count(lines[6])) << lines[6];
  EXPECT_EQ(view.labels[14], lines[6]);
  EXPECT_EQ(view.Caption(), "Auto Backup");
}

// Every later run: the destination holds an older copy of every file, a
// read-only one among them. The run leaves the new bytes everywhere, the
// older copies kept whole in the versions folder under the run's start, and
// nothing else, hidden or not.
TEST_F(CopyRunWin32Test, RunOverOlderCopiesLeavesTheNewBytesAndNothingElse) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    ASSERT_TRUE(WriteBytes(root / ("Safe\\" + std::string(name)), "an older copy of " + std::string(name)));
  ASSERT_TRUE(SetFileAttributesA((root / "Safe\\b.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  job.entries = {root / "Docs\\a.txt", root / "Docs\\b.txt", root / "Other\\c.txt"};
  job.destinationDir = root / "Safe\\";
  job.saveLog = true;
  std::vector<std::vector<std::string>> between;  // the folder as each file begins
  view.onPendingEvents = [&] { between.push_back(Names(fs, root / "Safe\\~Vuvuver.tmp\\")); };
  RunJob();

  EXPECT_TRUE(prompter.shown.empty()) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(ReadBytes(root / "Safe\\a.txt"), std::string(1024 * 1024, 'a'));
  EXPECT_EQ(ReadBytes(root / "Safe\\b.txt"), std::string(512 * 1024, 'b'));
  EXPECT_EQ(ReadBytes(root / "Safe\\c.txt"), "see");
  EXPECT_EQ(Names(fs, root / "Safe\\"),
            (std::vector<std::string>{".", "..", "Index Vuvuver.txt", "Versions Vuvuver", "a.txt", "b.txt", "c.txt"}));
  const std::vector<std::string> runs = Names(fs, root / "Safe\\Versions Vuvuver\\");
  ASSERT_EQ(runs.size(), 3u) << ::testing::PrintToString(runs);
  const std::string kept = root / ("Safe\\Versions Vuvuver\\" + runs[2] + "\\");
  // And the run folder's own list of them.
  EXPECT_EQ(Names(fs, kept), (std::vector<std::string>{".", "..", "Index Vuvuver.txt", "a.txt", "b.txt", "c.txt"}));
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    EXPECT_EQ(ReadBytes(kept + name), "an older copy of " + std::string(name));
  EXPECT_NE(GetFileAttributesA((kept + "b.txt").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  // Whenever the window answers while the folder is there, it is empty: at
  // least once per file, and as often more as the steps before the copies
  // take (the folder not made yet then, or already gone).
  std::vector<std::vector<std::string>> whileThere;
  for (const auto& names : between)
    if (!names.empty()) whileThere.push_back(names);
  EXPECT_GE(whileThere.size(), 3u);
  EXPECT_EQ(whileThere, (std::vector<std::vector<std::string>>(whileThere.size(), {".", ".."})));
  EXPECT_EQ(view.labels[14].rfind("Copied 3 files, ", 0), 0u) << view.labels[14];
}

TEST_F(CopyRunWin32Test, MissingDestinationIsAskedAboutAndLogged) {
  job.entries = {root / "Other\\c.txt"};
  job.destinationDir = root / "Gone\\";
  job.saveLog = true;
  prompter.answers = {Answer::kNo};
  RunJob();

  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Destiny directory unavailable! (error 76)\n\nWhile trying to copy:\n" +
                                        (root / "Other\\c.txt") + "\nto\n" + (root / "Gone\\c.txt") +
                                        "\n\nTry again?");
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::kYesNo);

  bool crlfAtEnd = false;
  std::vector<std::string> lines = Lines(ReadBytes(log), &crlfAtEnd);
  EXPECT_TRUE(crlfAtEnd);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], root / "Other\\c.txt" + " --> " + (root / "Gone\\c.txt") +
                          ", status: ERROR: 76 - Path not found");
  EXPECT_EQ(lines[3].rfind("Copied 0 files, " + clock.StandardNumber(0) + " Mb, from ", 0), 0u) << lines[3];
}

TEST_F(CopyRunWin32Test, RunWithoutLogLeavesTheOldLogAlone) {
  job.entries = {root / "Other\\c.txt"};
  job.destinationDir = root / "Safe\\";
  job.saveLog = false;
  RunJob();
  EXPECT_EQ(ReadBytes(root / "Safe\\c.txt"), "see");
  EXPECT_EQ(ReadBytes(log), "the log of an earlier run, longer than the new one can be ...");
  EXPECT_TRUE(prompter.shown.empty());
}

// A source that is not there, for real: a file under a missing folder, a
// directory entry for a missing folder and one on a drive that does not
// exist. Each is warned about as not found; the run goes on.
TEST_F(CopyRunWin32Test, MissingSourceFolderOrDriveIsWarnedAboutAndTheRunGoesOn) {
  std::string drive;
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'W' && drive.empty(); ++letter)
    if (!(drives & (1u << (letter - 'A')))) drive = std::string(1, letter) + ":";
  ASSERT_FALSE(drive.empty()) << "no free drive letter";
  job.entries = {root / "Gone\\x.txt", root / "Gone\\*.*", drive + "\\Data\\*.*", root / "Other\\c.txt"};
  job.destinationDir = root / "Safe\\";
  job.saveLog = true;
  RunJob();

  std::vector<std::string> warnings;
  for (size_t i = 0; i < 3; ++i) warnings.push_back("File not found! (erro 53)\n\n" + job.entries[i]);
  EXPECT_EQ(prompter.Texts(), warnings);
  EXPECT_EQ(ReadBytes(root / "Safe\\c.txt"), "see");
  bool crlfAtEnd = false;
  std::vector<std::string> lines = Lines(ReadBytes(log), &crlfAtEnd);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], root / "Other\\c.txt" + " --> " + (root / "Safe\\c.txt") + ", status: Ok!");
  EXPECT_EQ(lines[4].rfind("Copied 1 files, ", 0), 0u) << lines[4];
}

// A full disk for real (a small drive the test script mounts): the copy
// that fails part-way leaves the older complete copy as it was and no
// temporary file; after room is made and Yes, the new bytes are there.
TEST(CopyRunWin32FullDisk, FailedCopyKeepsTheOlderCopyWhole) {
  const char* drive = std::getenv("PELVAR_FULL_DRIVE");
  if (!drive || !*drive) GTEST_SKIP() << "PELVAR_FULL_DRIVE names no small drive to fill";
  TempDir source;
  const std::string newBytes(160 * 1024, 'n'), oldBytes(64 * 1024, 'o');
  ASSERT_TRUE(WriteBytes(source / "data.bin", newBytes));
  const std::string safe = std::string(drive) + "\\pelvar_safe\\";
  const std::string filler = std::string(drive) + "\\pelvar_filler.bin";
  testing::MakeDir(safe);
  ASSERT_TRUE(WriteBytes(safe + "data.bin", oldBytes));
  ULARGE_INTEGER freeBytes{};
  ASSERT_TRUE(GetDiskFreeSpaceExA((std::string(drive) + "\\").c_str(), &freeBytes, nullptr, nullptr));
  // Room for less than the new copy.
  ASSERT_GT(freeBytes.QuadPart, 32u * 1024);
  ASSERT_TRUE(WriteBytes(filler, std::string(static_cast<size_t>(freeBytes.QuadPart) - 32 * 1024, 'f')));

  FileSystemWin32 fs;
  ClockWin32 clock;
  fakes::FakeRunView view;
  BackupJob job;
  job.entries = {source / "data.bin"};
  job.destinationDir = safe;
  job.saveLog = false;
  job.keepVersionDays = 0;  // the fail-safe copy alone; kept copies are tested above
  for (Answer answer : {Answer::kNo, Answer::kYes}) {
    SCOPED_TRACE(answer == Answer::kYes ? "Yes" : "No");
    fakes::ScriptedPrompter prompter;
    prompter.answers = {answer};
    std::vector<std::string> whileAsked, folderWhileAsked;
    prompter.onShow = [&] {
      whileAsked = Names(fs, safe);
      folderWhileAsked = Names(fs, safe + "~Vuvuver.tmp\\");
      if (answer == Answer::kYes) DeleteFileA(filler.c_str());
    };
    CopyRun(fs, clock, prompter, view, source.Path()).Run(job);

    ASSERT_EQ(prompter.shown.size(), 1u) << ::testing::PrintToString(prompter.Texts());
    EXPECT_EQ(prompter.shown[0].text, "Destiny disk full! (error 61)\n\nWhile trying to copy:\n" +
                                          (source / "data.bin") + "\nto\n" + safe + "data.bin\n\nTry again?");
    // No partial file, even while the question is up: at most the run's
    // empty folder; and once the run has ended, not that either.
    const std::vector<std::string> onlyTheCopy = {".", "..", "Index Vuvuver.txt", "data.bin"};
    std::vector<std::string> withFolder = {".", "..", "Index Vuvuver.txt", "data.bin", "~Vuvuver.tmp"};
    EXPECT_TRUE(whileAsked == onlyTheCopy || whileAsked == withFolder) << ::testing::PrintToString(whileAsked);
    if (whileAsked == withFolder) {
      EXPECT_EQ(folderWhileAsked, (std::vector<std::string>{".", ".."}));
    }
    EXPECT_EQ(Names(fs, safe), onlyTheCopy);
    EXPECT_EQ(ReadBytes(safe + "data.bin"), answer == Answer::kYes ? newBytes : oldBytes);
  }
  DeleteFileA(filler.c_str());
  testing::RemoveTree(safe);
}

}  // namespace
}  // namespace pelvar
