// A backup never backs up itself, with the real program: a folder backed up
// into a folder inside it, both on the list, three runs by hand. The
// destination ends with the two copies and the index, nothing else; the log
// says so once per run; the Where tab notes it.
#include <windows.h>

#include <algorithm>

#include "tests/e2e/e2e_fixture.h"
#include "ui/control_names.h"

namespace pelvar::e2e {
namespace {

const char* const kConfirm = "This will effectuate the backup now!\n\nConfirm?";
const char* const kDestination = "C:\\e2e\\dst";

// Every entry of `dir`, folders too.
std::vector<std::string> EverythingIn(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = fd.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

class OwnDestinationTest : public AppTest {};

TEST_F(OwnDestinationTest, ThreeRunsLeaveTheTwoCopiesAndTheIndexAndNothingElse) {
  ASSERT_TRUE(MakeTree(kRoot, {{"a.txt", "a\r\n"}, {"b.txt", "b\r\n"}, {"dst\\", ""}}));
  StoredJob job;
  job.always_at = "03:17";
  job.dir = kDestination;
  job.entries = {"C:\\e2e\\*.*", "C:\\e2e\\dst\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());

  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    DeleteFileA(LogPath().c_str());
    app_.Click(ids::kCommand6);
    ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
    ASSERT_TRUE(WaitRunLog(10000));
    EXPECT_TRUE(NoBox(300)) << "no warning of numbered names";
    EXPECT_EQ(EverythingIn(kDestination), (std::vector<std::string>{"Index Vuvuver.txt", "a.txt", "b.txt"}));
    std::string log;
    ASSERT_TRUE(ReadFileBytes(LogPath(), &log));
    bool bareLf = false;
    const std::vector<std::string> lines = SplitCrLf(log, &bareLf);
    ASSERT_EQ(lines.size(), 7u) << log;
    EXPECT_EQ(lines[2], "C:\\e2e\\dst\\ is the destination: its files are not backed up into it.");
    std::vector<std::string> rows(lines.begin() + 3, lines.begin() + 5);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"C:\\e2e\\a.txt --> C:\\e2e\\dst\\a.txt, status: Ok!",
                                              "C:\\e2e\\b.txt --> C:\\e2e\\dst\\b.txt, status: Ok!"}));
    EXPECT_EQ(lines[6].rfind("Copied 2 files, ", 0), 0u) << lines[6];
  }
  EXPECT_EQ(app_.ListItems(ids::kList1), (std::vector<std::string>{"C:\\e2e\\*.*", "C:\\e2e\\dst\\*.*"}))
      << "the list as made";

  ASSERT_TRUE(app_.SelectTab(kTabWhere));
  EXPECT_TRUE(WaitUntil([&] { return app_.ControlVisible(ids::kOwnFolderNote); }, 3000))
      << "the note under the destination box";
  EXPECT_EQ(app_.Text(ids::kOwnFolderNote),
            "This folder is part of the selection; its own files are left out of every backup.");
  // "&Save and minimize" asks nothing new.
  app_.Click(ids::kCommand3);
  EXPECT_TRUE(NoBox(500));
  EXPECT_TRUE(WaitUntil([&] { return !app_.MainVisible(); }, 3000));
}

}  // namespace
}  // namespace pelvar::e2e
