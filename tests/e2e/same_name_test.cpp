// Files of one name in different folders, backed up by the real program into
// its flat destination: both kept, the log and the warning say where.
#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

// Stores a job with two source folders whose files differ in name only by letter case, runs it at
// once from the restored window, then compares what the boxes, the destination folder, the log and
// the window's label say. The boxes must be answered in the order they come, and the log is read
// only after the wait for the finished run.
const char* const kConfirm = "This will effectuate the backup now!\n\nConfirm?";

class SameNameTest : public AppTest {};

TEST_F(SameNameTest, BothFilesAreKeptByteForByteAndTheUserIsTold) {
  // The explicit length 12 (6 + 1 + 5) keeps the zero byte and what follows it; without it the
  // string would end after "second".
  const std::string first = "first notes\r\n", second = std::string("second\0notes", 12);
  ASSERT_TRUE(MakeTree(kRoot, {{"a\\notes.txt", first}, {"b\\Notes.TXT", second}, {"dst\\", ""}}));
  StoredJob job;
  job.always_at = "03:17";
  job.dir = "C:\\e2e\\dst";
  job.entries = {"C:\\e2e\\a\\*.*", "C:\\e2e\\b\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());

  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
  ASSERT_TRUE(AnswerBox("1 file has the same name as another file of the backup.\n"
                        "It was kept under a numbered name:\n\n"
                        "C:\\e2e\\b\\Notes.TXT -> C:\\e2e\\dst\\Notes (2).TXT",
                        IDOK));
  ASSERT_TRUE(WaitRunLog(10000));
  EXPECT_EQ(FilesIn("C:\\e2e\\dst"), (std::vector<std::string>{"Index Vuvuver.txt", "Notes (2).TXT", "notes.txt"}));
  EXPECT_TRUE(WaitCopies("C:\\e2e\\dst", {{"notes.txt", first}, {"Notes (2).TXT", second}}, 1000));

  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(LogPath(), &bytes));
  bool bareLf = false;
  std::vector<std::string> lines = SplitCrLf(bytes, &bareLf);
  ASSERT_EQ(lines.size(), 7u) << bytes;
  EXPECT_EQ(lines[2], "C:\\e2e\\a\\notes.txt --> C:\\e2e\\dst\\notes.txt, status: Ok!");
  EXPECT_EQ(lines[3], "C:\\e2e\\b\\Notes.TXT --> C:\\e2e\\dst\\Notes (2).TXT, status: Ok!");
  EXPECT_EQ(lines[4],
            "C:\\e2e\\b\\Notes.TXT kept as C:\\e2e\\dst\\Notes (2).TXT (the name notes.txt is used by "
            "C:\\e2e\\a\\notes.txt)");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6].rfind("Copied 2 files, ", 0), 0u) << lines[6];
  EXPECT_TRUE(WaitUntil([&] { return app_.Text(ids::Label(14)) == lines[6]; }, 5000));
  EXPECT_TRUE(NoBox(300));
}

}  // namespace
}  // namespace pelvar::e2e
