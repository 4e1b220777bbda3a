// Runs whose files share a name in the flat destination: every file is kept,
// under a numbered name when its own is taken, and the user is told.
#include <gtest/gtest.h>

#include <map>

#include "engine/run/copy_run.h"
#include "engine/base/numbered_error.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

using fakes::Op;

const char* const kLog = "C:\\WINDOWS\\Log Vuvuver.txt";
// The date and time here and in Summary() come from the clock.now set in the fixture's
// constructor, so they have to change together.
const std::string kHeader = "Initializing backup at 12/15/2026 14:05:00\r\n\r\n";

std::string Row(const std::string& source, const std::string& target) {
  return source + " --> " + target + ", status: Ok!\r\n";
}

// Start and end show the same minute because the runs go by the fixture's clock.now, and the size
// rounds to 0.00 because the test files hold only a few bytes.
std::string Summary(int files) {
  return "Copied " + std::to_string(files) + " files, 0.00 Mb, from 14:05 to 14:05 of 12/15/2026.";
}

class NumberedNamesRunTest : public ::testing::Test {
 protected:
  NumberedNamesRunTest() {
    fs.AddDir("C:\\WINDOWS");
    fs.AddDir("D:\\Safe");
    clock.now = DateTime{2026, 12, 15, 14, 5, 0, 3};
    job.destinationDir = "D:\\Safe\\";
    job.saveLog = true;
  }

  // Keeps the destination and the log of the earlier run, which the second run has to cope with,
  // and clears only the boxes, so that what shown holds afterwards belongs to this run alone.
  void RunAgain() {
    prompter.shown.clear();
    run.Run(job);
  }
  // The copies in the destination, without its index.
  std::map<std::string, std::string> Destination() const {
    // Comparing the whole map makes a test fail on a file too many as well as on one that is
    // missing or holds the wrong text.
    std::map<std::string, std::string> files;
    for (const std::string& path : fs.FilesUnder("D:\\Safe"))
      if (path != "D:\\Safe\\Index Vuvuver.txt") files[path] = fs.Content(path);
    return files;
  }

  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  // The copies these tests write over are not kept: versions_run_test keeps them.
  BackupJob job = [] {
    BackupJob j;
    j.keepVersionDays = 0;
    return j;
  }();
  // Declared last because members are built in the order of their declaration, and run takes the
  // four fakes above it.
  CopyRun run{fs, clock, prompter, view, "C:\\WINDOWS\\"};
};

TEST_F(NumberedNamesRunTest, SecondFileOfANameIsKeptNumberedLoggedAndWarnedAbout) {
  fs.AddFile("C:\\a\\notes.txt", "from a");
  fs.AddFile("C:\\b\\Notes.TXT", "from b");
  // The order of the entries decides who keeps the plain name: a is listed first and gets
  // notes.txt. Notes.TXT differs only in case, which still counts as taken; its copy keeps its own
  // spelling, with the number before the extension.
  job.entries = {"C:\\a\\*.*", "C:\\b\\*.*"};
  std::string targetShown;
  prompter.onShow = [&] { targetShown = view.labels[13]; };

  run.Run(job);

  EXPECT_EQ(Destination(), (std::map<std::string, std::string>{{"D:\\Safe\\notes.txt", "from a"},
                                                                {"D:\\Safe\\Notes (2).TXT", "from b"}}));
  EXPECT_EQ(fs.Content(kLog),
            kHeader + Row("C:\\a\\notes.txt", "D:\\Safe\\notes.txt") +
                Row("C:\\b\\Notes.TXT", "D:\\Safe\\Notes (2).TXT") +
                "C:\\b\\Notes.TXT kept as D:\\Safe\\Notes (2).TXT (the name notes.txt is used by "
                "C:\\a\\notes.txt)\r\n" +
                "\r\n" + Summary(2) + "\r\n");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "1 file has the same name as another file of the backup.\n"
            "It was kept under a numbered name:\n\n"
            "C:\\b\\Notes.TXT -> D:\\Safe\\Notes (2).TXT");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kExclamation);
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::kOk);
  EXPECT_EQ(targetShown, "D:\\Safe\\Notes (2).TXT") << "the progress label shows the name written";
  EXPECT_EQ(view.labels[14], Summary(2));

  // The same selection over the same folders: the same names, and nothing
  // to tell, since no name is given for the first time.
  const std::map<std::string, std::string> first = Destination();
  fs.AddFile("C:\\a\\notes.txt", "from a");  // copied again, unchanged
  RunAgain();
  EXPECT_EQ(Destination(), first);
  EXPECT_TRUE(prompter.shown.empty());
  // The first run did log such a line, so finding none also shows that the second run started the
  // log anew.
  EXPECT_EQ(fs.Content(kLog).find("kept as"), std::string::npos);
}

TEST_F(NumberedNamesRunTest, WarningNamesFiveAndCountsTheRest) {
  job.entries.clear();
  // The first of the seven folders takes the plain name, so six files are numbered, (2) to (7).
  // The box names i = 2 to 6, which is five, and counts the seventh as "1 more"; the log lists all
  // six.
  for (int i = 1; i <= 7; ++i) {
    fs.AddFile("C:\\d" + std::to_string(i) + "\\index.html", "page " + std::to_string(i));
    job.entries.push_back("C:\\d" + std::to_string(i) + "\\*.*");
  }

  run.Run(job);

  std::string expected = "6 files have the same name as another file of the backup.\n"
                         "Each was kept under a numbered name:\n";
  std::string keptLines;
  for (int i = 2; i <= 7; ++i) {
    const std::string source = "C:\\d" + std::to_string(i) + "\\index.html";
    const std::string target = "D:\\Safe\\index (" + std::to_string(i) + ").html";
    if (i <= 6) expected += "\n" + source + " -> " + target;
    keptLines += source + " kept as " + target + " (the name index.html is used by C:\\d1\\index.html)\r\n";
    EXPECT_EQ(fs.Content(target), "page " + std::to_string(i));
  }
  expected += "\n...and 1 more";
  ASSERT_EQ(prompter.Texts(), std::vector<std::string>{expected});
  const std::string log = fs.Content(kLog);
  // Searching for the joined text also checks the order of the lines, and that only a blank line
  // stands between them and the summary.
  EXPECT_NE(log.find(keptLines + "\r\n" + Summary(7) + "\r\n"), std::string::npos) << log;
}

TEST_F(NumberedNamesRunTest, IncrementalRunWritesAChangedSecondFileUnderItsNumberedName) {
  job.incremental = true;
  fs.AddFile("C:\\a\\notes.txt", "from a", kArchive);
  fs.AddFile("C:\\b\\notes.txt", "from b", kArchive);
  job.entries = {"C:\\a\\*.*", "C:\\b\\*.*"};

  run.Run(job);
  EXPECT_EQ(fs.Content("D:\\Safe\\notes (2).txt"), "from b");
  // The copy has cleared the archive attribute, and that lets the next incremental run pass over
  // this file until it is added again with kArchive.
  EXPECT_EQ(fs.Attributes("C:\\b\\notes.txt"), 0);
  EXPECT_EQ(prompter.shown.size(), 1u);

  // Nothing changed: nothing written, nothing to tell.
  RunAgain();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(fs.Content(kLog).find("kept as"), std::string::npos);

  // Only the second file changed: its numbered copy takes it, the first
  // stays; the name was told of when it was given, so it is no news now.
  fs.AddFile("C:\\b\\notes.txt", "b, changed", kArchive);
  RunAgain();
  // The first file is not copied in this run, yet notes.txt still counts as its name: otherwise
  // the changed file would have overwritten the copy "from a".
  EXPECT_EQ(Destination(), (std::map<std::string, std::string>{{"D:\\Safe\\notes.txt", "from a"},
                                                                {"D:\\Safe\\notes (2).txt", "b, changed"}}));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(view.labels[14], Summary(1));
}

TEST_F(NumberedNamesRunTest, QuestionsNameTheNumberedCopyAndAFileNotCopiedIsNotNamed) {
  fs.AddFile("C:\\a\\notes.txt", "from a");
  fs.AddFile("C:\\b\\notes.txt", "from b");
  fs.AddFile("C:\\c\\notes.txt", "from c");
  job.entries = {"C:\\a\\*.*", "C:\\b\\*.*", "C:\\c\\*.*"};
  // The last argument limits the fault to one copy, so the retry after the Yes succeeds; the fault
  // on c below has no limit and stays.
  fs.FailOn(Op::kCopy, "C:\\b\\notes.txt", kDiskFull, 1);
  fs.FailOn(Op::kCopy, "C:\\c\\notes.txt", kBadFileName);
  prompter.answers = {Answer::kYes};

  run.Run(job);

  const std::vector<std::string> texts = prompter.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[0].find("While trying to copy:\nC:\\b\\notes.txt\nto\nD:\\Safe\\notes (2).txt\n"),
            std::string::npos)
      << texts[0];
  EXPECT_EQ(texts[1], "Bad filename! (erro 52)\n\nC:\\c\\notes.txt");
  // The warning counts one file, not two: c would have been the second, but nothing was written
  // for it.
  EXPECT_EQ(texts[2],
            "1 file has the same name as another file of the backup.\n"
            "It was kept under a numbered name:\n\n"
            "C:\\b\\notes.txt -> D:\\Safe\\notes (2).txt");
  EXPECT_EQ(fs.Content("D:\\Safe\\notes (2).txt"), "from b");
  EXPECT_FALSE(fs.Exists("D:\\Safe\\notes (3).txt"));
  EXPECT_EQ(view.labels[14], Summary(2));
}

TEST_F(NumberedNamesRunTest, LinesAfterAnErrorTextStartOnALineOfTheirOwn) {
  fs.AddFile("C:\\a\\x.txt", "a");
  fs.AddFile("C:\\b\\x.txt", "b");
  job.entries = {"C:\\a\\*.*", "C:\\b\\*.*"};
  // The expansion reads the length once; the second read, after the copy, fails.
  fs.FailAfter(Op::kFileLength, "C:\\b\\x.txt", kFileNotFound, 1);

  run.Run(job);

  // The error text brings no line end of its own, so the \r\n after it is added ahead of the
  // kept-as line. Both files count as copied, since the failure came after the copy.
  EXPECT_EQ(fs.Content(kLog), kHeader + Row("C:\\a\\x.txt", "D:\\Safe\\x.txt") +
                                  Row("C:\\b\\x.txt", "D:\\Safe\\x (2).txt") + "ERROR: 53 - File not found\r\n" +
                                  "C:\\b\\x.txt kept as D:\\Safe\\x (2).txt (the name x.txt is used by C:\\a\\x.txt)\r\n" +
                                  "\r\n" + Summary(2) + "\r\n");
}

}  // namespace
}  // namespace pelvar
