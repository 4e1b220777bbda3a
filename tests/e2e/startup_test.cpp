// Start-up and shutdown: first start, start from a settings file, the
// one-copy-only rule and the confirmed close.
#include <algorithm>
#include <thread>

#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

using StartupTest = AppTest;

// Runs with no settings file written, so every value checked is the program's own default. The
// weekday boxes must all be clear because Daily is selected, and both time boxes show the empty
// mask.
TEST_F(StartupTest, FirstStartOpensTheWindowWithTheDesignedDefaults) {
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000)) << "window not shown";
  Pause(1500);  // a later start would have minimized by now
  EXPECT_TRUE(app_.MainVisible()) << "a first start must leave the window open";
  EXPECT_EQ(app_.Caption(), "Pelvar Backup");
  EXPECT_EQ(app_.CurrentTab(), 0) << "the When tab is not current";
  EXPECT_TRUE(app_.ControlVisible(ids::kMaskEdBox1));
  EXPECT_FALSE(app_.ControlVisible(ids::kList1)) << "a What-tab control shows on the When tab";
  EXPECT_TRUE(app_.Checked(ids::kOptionButton1)) << "Always at";
  EXPECT_FALSE(app_.Checked(ids::kOptionButton2)) << "Or each";
  EXPECT_TRUE(app_.Checked(ids::kOptionButton3)) << "Daily";
  for (int day = 1; day <= 7; ++day) EXPECT_FALSE(app_.Checked(ids::CheckBox2(day))) << day;
  EXPECT_EQ(app_.Text(ids::kMaskEdBox1), "__:__");
  EXPECT_EQ(app_.Text(ids::kMaskEdBox2), "__:__");
  EXPECT_TRUE(app_.Checked(ids::kCheckBox1)) << "Save log file";
  EXPECT_FALSE(app_.Checked(ids::kCheckBox4)) << "Incremental backup";
  EXPECT_TRUE(app_.Checked(ids::kCheckBox3)) << "Include Subdirs";
  EXPECT_EQ(app_.Text(ids::kText1), "") << "destination box";
  EXPECT_TRUE(app_.ListItems(ids::kList1).empty());
  EXPECT_TRUE(app_.Focused(ids::kMaskEdBox1)) << "the start-time box has no focus";
  EXPECT_EQ(app_.Text(ids::kCommand3), "&Save and minimize");
  EXPECT_EQ(app_.Text(ids::kCommand2), "&Quit");
  EXPECT_TRUE(NoBox(200));
}

// One case of a start from a stored job: the job written to disk, the tray event that restores the
// window, and what the controls must then show. The expected fields are given by hand and not
// worked out from the job, so a change to days or interval_default needs a matching change in
// weekdays_ticked or interval_mode.
struct StoredStart {
  const char* name;
  // GoogleTest finds this function by argument lookup and prints the case name in failures;
  // otherwise it would dump the bytes of the struct.
  friend void PrintTo(const StoredStart& c, std::ostream* os) { *os << c.name; }
  StoredJob job;
  int restore_code;        // tray event that brings the window back
  bool interval_mode;      // Or each selected and its box focused
  std::vector<int> weekdays_ticked;
};

class StoredStartTest : public AppTest, public testing::WithParamInterface<StoredStart> {};

// The job must be on disk before StartApp, as its presence is what sends the start to the tray.
// The window is checked as hidden first and its controls are read only after the restore.
TEST_P(StoredStartTest, GoesToTheTrayAndRestoresWithTheStoredJob) {
  const StoredStart& c = GetParam();
  ASSERT_TRUE(MakeTree(kRoot, {{"src\\a.txt", "a"}, {"dst\\", ""}}));
  ASSERT_NO_FATAL_FAILURE(WriteJob(c.job));
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000))
      << "a start with a settings file must end in the tray";
  Pause(500);
  EXPECT_FALSE(app_.MainVisible());
  EXPECT_TRUE(NoBox(200));

  app_.Tray(c.restore_code);
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000))
      << "tray event " << c.restore_code << " did not restore the window";
  // Windows counts a minimized window as visible, so the visibility wait above does not prove that
  // it was really restored.
  EXPECT_FALSE(IsIconic(app_.main()));
  EXPECT_EQ(app_.Text(ids::kMaskEdBox1), c.job.always_at);
  EXPECT_EQ(app_.Text(ids::kMaskEdBox2), c.job.each);
  EXPECT_EQ(app_.Checked(ids::kOptionButton1), !c.interval_mode);
  EXPECT_EQ(app_.Checked(ids::kOptionButton2), c.interval_mode);
  // No ticked weekday means Daily, so an empty list expects the Daily button to be selected.
  EXPECT_EQ(app_.Checked(ids::kOptionButton3), c.weekdays_ticked.empty()) << "Daily";
  for (int day = 1; day <= 7; ++day) {
    bool want = std::find(c.weekdays_ticked.begin(), c.weekdays_ticked.end(), day) !=
                c.weekdays_ticked.end();
    EXPECT_EQ(app_.Checked(ids::CheckBox2(day)), want) << "weekday box " << day;
  }
  // The two flags are read with opposite defaults: the log is on unless the job says "False",
  // while incremental is on only when it says "True".
  EXPECT_EQ(app_.Checked(ids::kCheckBox1), c.job.log_save != "False") << "Save log file";
  EXPECT_EQ(app_.Checked(ids::kCheckBox4), c.job.incremental == "True") << "Incremental";
  EXPECT_EQ(app_.Text(ids::kText1), c.job.dir);
  // Both sides are sorted because only the set of entries matters for this check, not their order
  // in the list.
  std::vector<std::string> items = app_.ListItems(ids::kList1), want = c.job.entries;
  std::sort(items.begin(), items.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(items, want);
}

// Days "10" is 2 + 8, which are boxes 2 and 4, the {2, 4} given with this job below. The interval
// is filled in although Always at is selected, to check that its text is restored too.
StoredJob AtJob() {
  StoredJob j;
  j.always_at = "07:30";
  j.each = "01:15";
  j.days = "10";  // Monday and Wednesday
  j.log_save = "False";
  j.incremental = "True";
  j.dir = "C:\\e2e\\dst";
  j.entries = {"C:\\e2e\\src\\*.*", "C:\\e2e\\src\\a.txt"};
  return j;
}

// The opposite case: interval_default "True" selects Or each, and days "0" ticks no weekday and so
// leaves Daily. The start time is still stored and must show in its box.
StoredJob EachJob() {
  StoredJob j;
  j.always_at = "22:05";
  j.each = "02:00";
  j.interval_default = "True";
  j.days = "0";
  j.dir = "C:\\e2e\\dst";
  j.entries = {"C:\\e2e\\src\\*.*"};
  return j;
}

// The last argument turns each case name into part of the test name, so the names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Jobs, StoredStartTest,
    testing::Values(StoredStart{"AlwaysAtWeekdaysClick", AtJob(), 514, false, {2, 4}},
                    StoredStart{"OrEachDailyDoubleClick", EachJob(), 515, true, {}}),
    [](const testing::TestParamInfo<StoredStart>& i) { return std::string(i.param.name); });

// A stored time the box holds but that is no time of day is reported at load,
// and start-up still ends in the tray with the text in the box.
TEST_F(StartupTest, StoredTimeThatDoesNotParseIsReportedAndStartUpGoesOn) {
  StoredJob job;
  job.always_at = "25:00";
  job.dir = "C:\\e2e";
  job.entries = {"C:\\e2e\\*.*"};
  ASSERT_TRUE(MakeDirs(kRoot));
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartApp());
  MessageBoxInfo box;
  ASSERT_TRUE(app_.WaitBox(&box, kBoxTimeoutMs)) << "no report of the stored 25:00";
  EXPECT_EQ(box.caption, "Initializing!");
  // rfind with start position 0 can match only at the very beginning, so this tests the prefix;
  // the wording after it is left open and printed on failure.
  EXPECT_EQ(box.text.rfind("13\n\n", 0), 0u) << box.text;
  // Start-up waits for this answer, so the tray can be expected only afterwards.
  App::Answer(box, IDOK);
  EXPECT_TRUE(NoBox(1000));
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000)) << "not in the tray";
  app_.Tray(514);
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000));
  EXPECT_EQ(app_.Text(ids::kMaskEdBox1), "25:00");
  EXPECT_EQ(app_.Text(ids::kText1), "C:\\e2e");
  // Nobody has left the box yet: no "Invalid time." on restore or on Quit.
  EXPECT_TRUE(NoBox(1500)) << "after the restore";
  app_.Command(ids::kMnuQuit);
  EXPECT_TRUE(AnswerBox("This will end the application.\n\nAre you sure?", IDYES));
  EXPECT_TRUE(app_.WaitExit(10000));
}

// Runs two processes: app_ from the fixture and a local App. The first must be fully up before the
// second starts, or it would not be certain which of them gets refused.
TEST_F(StartupTest, SecondCopyIsRefusedAndTheFirstGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000));
  // Kept to show later that the very same window survived, not one created anew.
  HWND first_window = app_.main();

  App second;
  std::string error;
  ASSERT_TRUE(second.Start(&error)) << error;
  MessageBoxInfo box;
  ASSERT_TRUE(second.WaitBox(&box, kStartTimeoutMs)) << "the second copy showed no message";
  EXPECT_EQ(box.text, "There is another copy of the application being executed!");
  EXPECT_TRUE(box.has_ok && !box.has_yes);
  // Checked while the message is still open, because after the answer the process ends and its
  // windows would be gone anyway.
  EXPECT_TRUE(WindowsOf(second.pid(), ids::kFormClass, true).empty())
      << "the second copy shows a window";
  App::Answer(box, IDOK);
  EXPECT_TRUE(second.WaitExit(10000)) << "the second copy did not end";
  // Reached when the wait above failed; without it the leftover process could make later tests
  // meet the one-copy rule.
  if (second.Running()) second.Kill();

  EXPECT_TRUE(app_.Running());
  EXPECT_TRUE(IsWindow(first_window) && app_.MainVisible()) << "the first copy was disturbed";
  EXPECT_TRUE(NoBox(300));
}

TEST_F(StartupTest, QuitAnsweredNoGoesOnAndYesEnds) {
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000));
  const std::string question = "This will end the application.\n\nAre you sure?";

  app_.Click(ids::kCommand2);
  ASSERT_TRUE(AnswerBox(question, IDNO));
  // A program that wrongly ends needs a moment to do so; the pause keeps the next checks from
  // passing too early.
  Pause(1000);
  EXPECT_TRUE(app_.Running()) << "No ended the program";
  EXPECT_TRUE(app_.MainVisible());

  // The window's close box asks the same.
  PostMessageA(app_.main(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(AnswerBox(question, IDNO));
  Pause(500);
  EXPECT_TRUE(app_.Running());

  app_.Click(ids::kCommand2);
  ASSERT_TRUE(AnswerBox(question, IDYES));
  EXPECT_TRUE(app_.WaitExit(10000)) << "Yes did not end the program";
}

// Windows logging off asks the program as the shell does, and waits for the
// answer: No refuses the session end and the program goes on; Yes ends it.
TEST_F(StartupTest, SessionEndAnsweredNoIsRefusedAndYesEnds) {
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000));
  const std::string question = "This will end the application.\n\nAre you sure?";
  // SendMessageTimeoutA blocks until the program replies, and the program replies only once its
  // question is answered. A second thread therefore sends the message while the test thread
  // answers the box. The thread writes through the two pointers, so their targets must outlive it
  // and may be read only after join. The 20000 ms limit keeps join from waiting forever.
  auto askToEnd = [&](DWORD_PTR* answer, LRESULT* sent) {
    return std::thread([this, answer, sent] {
      *sent = SendMessageTimeoutA(app_.main(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                  SMTO_NORMAL, 20000, answer);
    });
  };

  // Starts as TRUE so that the FALSE expected below can come only from the program; sent stays 0
  // if the call fails or times out.
  DWORD_PTR answer = TRUE;
  LRESULT sent = 0;
  std::thread session = askToEnd(&answer, &sent);
  // EXPECT and not ASSERT: an early return would destroy a thread that is still joinable, which
  // ends the whole test process through std::terminate.
  EXPECT_TRUE(AnswerBox(question, IDNO));
  session.join();
  EXPECT_NE(sent, 0) << "the program did not answer";
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(FALSE)) << "No must refuse the session end";
  Pause(500);
  EXPECT_TRUE(app_.Running());
  EXPECT_TRUE(app_.MainVisible());

  // Assigning to session is allowed only because it was joined above; assigning over a running
  // thread calls std::terminate.
  session = askToEnd(&answer, &sent);
  EXPECT_TRUE(AnswerBox(question, IDYES));
  EXPECT_TRUE(app_.WaitExit(10000)) << "Yes did not end the program";
  // The reply is not compared this time, since the end of the process is the result that counts,
  // but the thread must still finish before answer and sent go out of scope.
  session.join();
}

}  // namespace
}  // namespace pelvar::e2e
