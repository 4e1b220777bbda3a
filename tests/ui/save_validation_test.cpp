/*
 * Checks which problem the save validation reports first, where it then puts the user, and what
 * happens to the window around a save. One fake stands in for both the job's controls and the
 * window and logs the window calls as strings in done, so a single comparison covers which calls
 * were made and in what order. ScriptedPrompter supplies the answers and keeps the messages shown.
 * The table calls ValidateForSave directly; the other tests go through SaveAndMinimize with a
 * lambda as the save, which can count its calls, fail or throw.
 */
#include "ui/save_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/fake_job_views.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace pelvar {
namespace {

// The job views and the window, recording what the validation does to them, in order.
struct FakeSaveWindow : fakes::FakeJobViews, fakes::FakeRunView {
  JobValues values;
  std::vector<std::string> done;

  FakeSaveWindow() : FakeJobViews(values) {
    text1 = "D:\\Backup";
    startTime = "07:30";
    selection.SetEntries({"C:\\a.txt"});
  }
  // Replaces the default entry; 0 leaves the list empty, which fails the first check.
  void SetEntryCount(int count) {
    selection.entries.clear();
    for (int i = 0; i < count; ++i) selection.AddEntry("C:\\" + std::to_string(i));
  }

  void ShowTab(int index) override { done.push_back("tab " + std::to_string(index)); }
  void FocusTimeBox(TimeBox b) override {
    done.push_back(b == TimeBox::kStartTime ? "focus MaskEdBox1" : "focus MaskEdBox2");
  }
  void FocusDestination() override { done.push_back("focus Text1"); }
  void SetBusyPointer(bool busy) override { done.push_back(busy ? "busy" : "normal"); }
  void Minimize() override { done.push_back("minimize"); }
};

TEST(SaveValidation, FirstProblemIsShownWithItsTabAndFocus) {
  struct Case {
    const char* name;
    int entries;
    const char* destination;
    bool alwaysAt;
    const char* startTime;
    const char* interval;
    Answer answer;  // to the C:\ question
    bool passes;
    const char* message;  // "" for none
    Icon icon;
    std::vector<std::string> done;
  };
  const Case cases[] = {
      {"all fine (always at)", 1, "D:\\B", true, "07:30", "__:__", Answer::kNo, true, "", Icon::kNone, {}},
      {"all fine (or each)", 1, "D:\\B", false, "__:__", "01:00", Answer::kNo, true, "", Icon::kNone, {}},
      {"no entries beats everything", 0, "", true, "__:__", "__:__", Answer::kNo, false,
       "You must specify at least one file or directory for the backup!", Icon::kCritical, {"tab 1"}},
      {"no destination", 2, "", true, "__:__", "__:__", Answer::kNo, false,
       "You must specify the destiny dir.", Icon::kCritical, {"tab 2", "focus Text1"}},
      {"C:\\ refused", 1, "C:\\", true, "07:30", "__:__", Answer::kNo, false,
       "The destiny dir was left as C:\\.\n\nConfirm?", Icon::kExclamation, {"tab 2", "focus Text1"}},
      {"c:\\ confirmed skips the time checks", 1, "c:\\", true, "__:__", "__:__", Answer::kYes, true,
       "The destiny dir was left as C:\\.\n\nConfirm?", Icon::kExclamation, {}},
      {"C:\\Data is no question", 1, "C:\\Data", true, "07:30", "__:__", Answer::kNo, true, "",
       Icon::kNone, {}},
      {"no start time", 1, "D:\\B", true, "__:__", "01:00", Answer::kNo, false,
       "You must specify a time for the backup!", Icon::kCritical, {"tab 0", "focus MaskEdBox1"}},
      {"no interval", 1, "D:\\B", false, "07:30", "__:__", Answer::kNo, false,
       "You must specify an interval for the backup!", Icon::kCritical, {"tab 0", "focus MaskEdBox2"}},
      {"half-typed time is not empty", 1, "D:\\B", true, "0_:__", "__:__", Answer::kNo, true, "",
       Icon::kNone, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSaveWindow w;
    w.SetEntryCount(c.entries);
    w.text1 = c.destination;
    if (c.alwaysAt) w.SelectAlwaysAt(); else w.SelectOrEach();
    w.startTime = c.startTime;
    w.interval = c.interval;
    fakes::ScriptedPrompter prompter;
    prompter.answers.push_back(c.answer);

    EXPECT_EQ(ValidateForSave(w.Views(), w, prompter), c.passes);
    if (*c.message) {
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].text, c.message);
      EXPECT_EQ(prompter.shown[0].icon, c.icon);
      EXPECT_EQ(prompter.shown[0].buttons,
                c.icon == Icon::kExclamation ? Buttons::kYesNo : Buttons::kOk);
      EXPECT_EQ(prompter.shown[0].title, "Pelvar Backup");
    } else {
      EXPECT_TRUE(prompter.shown.empty());
    }
    EXPECT_EQ(w.done, c.done);
  }
}

TEST(SaveValidation, SaveMinimizesOnlyWhenTheSaveSucceeded) {
  fakes::ScriptedPrompter prompter;
  for (bool saveOk : {true, false}) {
    FakeSaveWindow w;
    int saves = 0;
    EXPECT_EQ(SaveAndMinimize(w.Views(), w, prompter, [&] { ++saves; return saveOk; }), saveOk);
    EXPECT_EQ(saves, 1);
    // The pointer must be normal again before the window minimizes; a failed save leaves the
    // window open.
    std::vector<std::string> want = {"busy", "normal"};
    if (saveOk) want.push_back("minimize");
    EXPECT_EQ(w.done, want);
  }

  FakeSaveWindow w;
  w.SetEntryCount(0);
  int saves = 0;
  EXPECT_FALSE(SaveAndMinimize(w.Views(), w, prompter, [&] { ++saves; return true; }));
  EXPECT_EQ(saves, 0) << "a failed validation saves nothing";
}

TEST(SaveValidation, PointerComesBackWhenTheSaveThrows) {
  fakes::ScriptedPrompter prompter;
  FakeSaveWindow w;
  EXPECT_THROW(SaveAndMinimize(w.Views(), w, prompter, []() -> bool { throw std::runtime_error("x"); }),
               std::runtime_error);
  // The exception reaches the caller, but the pointer is reset on the way out and the window is
  // not minimized.
  EXPECT_EQ(w.done, (std::vector<std::string>{"busy", "normal"}));
}

}  // namespace
}  // namespace pelvar
