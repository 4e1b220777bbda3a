/*
 * Drives the schedule controls through a fake window with clicks, keys and focus moves, then
 * checks the options, the focus, the stored times and the messages. Getting the focus selects a
 * box's text and its option; leaving the box checks the text and stores the time in values. A
 * failed check, or an interval box left empty, moves the focus itself, so one click can set off a
 * chain of reactions, and several tests pin where that chain ends.
 */
#include "ui/schedule_controls.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_schedule_window.h"

namespace pelvar {
namespace {

using fakes::FakeScheduleWindow;
using Control = FakeScheduleWindow::Control;

// What a stored time is expected to equal after its check failed, as opposed to keeping its
// earlier value.
constexpr TimeOfDay kUnset{};

// The window as the first activation leaves it: focus in the start-time box.
struct When : ::testing::Test {
  FakeScheduleWindow w;
  void SetUp() override { w.ClickInto(Control::kMaskEdBox1); }
  bool AlwaysAt() const { return w.IsOptionSelected(ScheduleOption::kAlwaysAt); }
  bool OrEach() const { return w.IsOptionSelected(ScheduleOption::kOrEach); }
  bool Daily() const { return w.IsOptionSelected(ScheduleOption::kDaily); }
};

TEST_F(When, GettingTheFocusSelectsTheBoxTextAndItsOption) {
  w.box2.SetText("01:30");
  w.ClickInto(Control::kMaskEdBox2);
  EXPECT_TRUE(OrEach());
  EXPECT_FALSE(AlwaysAt());
  EXPECT_EQ(w.focus, Control::kMaskEdBox2);
  EXPECT_EQ(w.box2.SelStart(), 0);
  EXPECT_EQ(w.box2.SelEnd(), 5);
  EXPECT_EQ(w.values.intervalTime, kUnset) << "only leaving the box sets the interval";

  w.ClickInto(Control::kMaskEdBox1);
  EXPECT_TRUE(AlwaysAt());
  EXPECT_FALSE(OrEach());
  EXPECT_EQ(w.values.intervalTime, (TimeOfDay{1, 30}));
  EXPECT_TRUE(w.prompter.shown.empty());
}

TEST_F(When, ChoosingAnOptionPutsTheFocusIntoItsBox) {
  w.ClickOption(ScheduleOption::kOrEach);
  EXPECT_EQ(w.focus, Control::kMaskEdBox2);
  EXPECT_TRUE(OrEach());
  w.ClickOption(ScheduleOption::kAlwaysAt);
  EXPECT_EQ(w.focus, Control::kMaskEdBox1);
  EXPECT_TRUE(AlwaysAt());
}

TEST_F(When, TypingAValidStartTimeAndTabbingAwaySetsIt) {
  w.Keys("0730");
  w.ClickInto(Control::kMaskEdBox2);  // Tab (or Enter) goes to the interval box
  EXPECT_EQ(w.values.alwaysAtTime, (TimeOfDay{7, 30}));
  EXPECT_TRUE(w.prompter.shown.empty());
  // Leaving the interval box empty goes back to Always at.
  w.ClickInto(Control::kDrive1);
  EXPECT_TRUE(AlwaysAt());
  EXPECT_EQ(w.focus, Control::kMaskEdBox1);
}

TEST_F(When, InvalidStartTimeIsReportedOnceAndTakesTheFocusBack) {
  // Each interval would leave its own trace if the interval box were checked as the focus is taken
  // back: the empty one would unset the start time without a word, 99:99 would add a second
  // message, and 02:00 would replace the stored 03:00.
  for (const char* interval : {"__:__", "99:99", "02:00"}) {
    SCOPED_TRACE(interval);
    // A new window for each interval, hiding the fixture's, so that messages and times do not
    // carry over.
    FakeScheduleWindow w;
    // Starts from a stored time, so that the unset value expected below can only come from the
    // failed check.
    w.values.alwaysAtTime = TimeOfDay{6, 0};
    w.values.intervalTime = TimeOfDay{3, 0};
    w.box2.SetText(interval);
    w.ClickInto(Control::kMaskEdBox1);
    w.Keys("2500");
    w.ClickInto(Control::kMaskEdBox2);  // clicking into the interval box meanwhile

    ASSERT_EQ(w.prompter.shown.size(), 1u) << ::testing::PrintToString(w.prompter.Texts());
    EXPECT_EQ(w.prompter.shown[0].text, "Invalid time.");
    EXPECT_EQ(w.prompter.shown[0].icon, Icon::kCritical);
    EXPECT_EQ(w.prompter.shown[0].buttons, Buttons::kOk);
    EXPECT_EQ(w.focus, Control::kMaskEdBox1);
    EXPECT_TRUE(w.IsOptionSelected(ScheduleOption::kAlwaysAt));
    EXPECT_EQ(w.values.alwaysAtTime, kUnset);
    EXPECT_EQ(w.values.intervalTime, (TimeOfDay{3, 0})) << "interval box check skipped";
    EXPECT_FALSE(w.controls.TimeFieldInvalid()) << "cleared when its box had the focus again";
    EXPECT_FALSE(w.runaway);

    // Corrected and left, the time counts.
    w.Keys("2100");
    // The keys could replace 25:00 because getting the focus back had selected the whole text;
    // with the caret at the end they would have been refused.
    w.ClickInto(Control::kDrive1);
    EXPECT_EQ(w.values.alwaysAtTime, (TimeOfDay{21, 0}));
    EXPECT_EQ(w.prompter.shown.size(), 1u);
  }
}

TEST_F(When, InvalidIntervalIsReportedOnceAndTakesTheFocusBack) {
  w.values.intervalTime = TimeOfDay{1, 0};
  w.ClickInto(Control::kMaskEdBox2);
  w.box1.SetText("77:77");  // would fail too if its check ran
  // The mask refuses the underscore, so 1 and 6 fill the hour. The half-filled text counts as
  // invalid, not as empty, and so does not lead back to Always at.
  w.Keys("1_6");
  EXPECT_EQ(w.box2.Text(), "16:__");
  w.ClickInto(Control::kMaskEdBox1);

  ASSERT_EQ(w.prompter.shown.size(), 1u) << ::testing::PrintToString(w.prompter.Texts());
  EXPECT_EQ(w.prompter.shown[0].text, "Invalid interval.");
  EXPECT_EQ(w.prompter.shown[0].icon, Icon::kCritical);
  EXPECT_EQ(w.focus, Control::kMaskEdBox2);
  EXPECT_TRUE(OrEach());
  EXPECT_EQ(w.values.intervalTime, kUnset);
  EXPECT_FALSE(w.runaway);
}

TEST_F(When, LeavingTheIntervalBoxEmptyGoesBackToAlwaysAtAndUnsetsTheStartTime) {
  w.Keys("0730");
  w.values.intervalTime = TimeOfDay{2, 0};
  w.ClickInto(Control::kMaskEdBox2);
  ASSERT_EQ(w.values.alwaysAtTime, (TimeOfDay{7, 30}));
  ASSERT_TRUE(OrEach());
  w.ClickInto(Control::kDrive1);

  EXPECT_TRUE(AlwaysAt());
  EXPECT_FALSE(OrEach());
  EXPECT_EQ(w.focus, Control::kMaskEdBox1);
  // The start-time box still shows 07:30 while its stored time is unset; the two agree again once
  // the box is left.
  EXPECT_EQ(w.values.alwaysAtTime, kUnset);
  EXPECT_EQ(w.values.intervalTime, (TimeOfDay{2, 0}));
  EXPECT_TRUE(w.prompter.shown.empty());

  // Leaving the start-time box again with its time sets it again.
  w.ClickInto(Control::kDrive1);
  EXPECT_EQ(w.values.alwaysAtTime, (TimeOfDay{7, 30}));
}

TEST_F(When, DeletingTheStartTimeKeepsTheOldOne) {
  w.Keys("0730");
  // Leaves and returns so that the focus selects the whole text; one delete key then empties the
  // box.
  w.ClickInto(Control::kDrive1);
  w.ClickInto(Control::kMaskEdBox1);  // all text selected
  w.Keys("\x7f");
  ASSERT_TRUE(w.box1.IsEmpty());
  w.ClickInto(Control::kDrive1);
  // An empty start-time box stores nothing, whereas an invalid one unsets the time.
  EXPECT_EQ(w.values.alwaysAtTime, (TimeOfDay{7, 30}));
  EXPECT_TRUE(w.prompter.shown.empty());
}

TEST_F(When, OtherFailuresShowNumberAndDescription) {
  w.box1.SetText("07:30");
  w.failingBox = TimeBox::kStartTime;
  w.failingNumber = kDeviceIO;
  w.values.alwaysAtTime = TimeOfDay{7, 30};
  w.ClickInto(Control::kDrive1);
  ASSERT_EQ(w.prompter.shown.size(), 1u);
  EXPECT_EQ(w.prompter.shown[0].text, "57\nDevice I/O error");
  EXPECT_EQ(w.prompter.shown[0].icon, Icon::kNone);
  EXPECT_EQ(w.prompter.shown[0].buttons, Buttons::kOk);
  EXPECT_EQ(w.focus, Control::kMaskEdBox1);
  EXPECT_EQ(w.values.alwaysAtTime, kUnset);

  // The failure now belongs to the interval box, so leaving the start-time box with 07:30 passes.
  // The interval box is empty, yet the failure is reported and the focus returns to it instead of
  // going back to Always at.
  w.failingBox = TimeBox::kInterval;
  w.values.intervalTime = TimeOfDay{1, 0};
  w.ClickInto(Control::kMaskEdBox2);
  w.ClickInto(Control::kDrive1);
  ASSERT_EQ(w.prompter.shown.size(), 2u);
  EXPECT_EQ(w.prompter.shown[1].text, "57\nDevice I/O error");
  EXPECT_EQ(w.focus, Control::kMaskEdBox2);
  EXPECT_EQ(w.values.intervalTime, kUnset);
}

TEST_F(When, DailyAndWeekdaysExcludeEachOther) {
  ASSERT_TRUE(Daily());
  w.ClickWeekday(2);
  w.ClickWeekday(6);
  EXPECT_FALSE(Daily());
  EXPECT_EQ(w.TickedCount(), 2);

  // Choosing Daily clears the ticks, here from two to none.
  w.ClickOption(ScheduleOption::kDaily);
  EXPECT_TRUE(Daily());
  EXPECT_EQ(w.TickedCount(), 0);

  // The program ticking a box (loading a weekday mask) deselects Daily too.
  w.SetWeekdayTicked(7, true);
  EXPECT_FALSE(Daily());
  // Unticking the last one leaves neither: no run will start.
  w.ClickWeekday(7);
  EXPECT_FALSE(Daily());
  EXPECT_EQ(w.TickedCount(), 0);
  EXPECT_TRUE(AlwaysAt()) << "the day choice leaves the mode alone";
}

TEST_F(When, StaleGotFocusDoesNothing) {
  // The focus passed through the interval box and moved on before its
  // got-focus reaction ran.
  w.focus = Control::kDrive1;
  // Calls the reaction directly, since setting focus by hand runs none. It must compare the
  // current focus with its own box before selecting an option.
  w.controls.OnIntervalFocus();
  EXPECT_TRUE(AlwaysAt());
  EXPECT_EQ(w.focus, Control::kDrive1);

  w.ClickOption(ScheduleOption::kOrEach);
  w.focus = Control::kDrive1;
  w.controls.OnStartTimeFocus();
  EXPECT_TRUE(OrEach());
  EXPECT_EQ(w.focus, Control::kDrive1);
  // The first came from SetUp's click into the start-time box, the second from choosing Or each;
  // the two stale calls add none.
  EXPECT_EQ(w.fieldFocusCalls, 2) << "one for each box that really got the focus";
}

}  // namespace
}  // namespace pelvar
