// The When tab as a user works it: typing times, leaving boxes, Daily against
// the weekday boxes.
#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

class ScheduleControlsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartApp());
    ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return app_.Focused(ids::kMaskEdBox1); }, 3000))
        << "start-time box not focused at start";
  }
};

enum class Leave { kClickDaily, kClickInterval, kEnter };

struct TypedTime {
  const char* name;
  friend void PrintTo(const TypedTime& c, std::ostream* os) { *os << c.name; }
  const char* keys;      // typed into the empty start-time box
  Leave leave;
  const char* shown;     // the box text afterwards
  const char* message;   // expected message box, or null
  int focus_after;       // control that holds the focus at the end
  bool always_at_after;  // Always at still selected
};

class TypedTimeTest : public ScheduleControlsTest,
                      public testing::WithParamInterface<TypedTime> {};

TEST_P(TypedTimeTest, StartTimeIsCheckedWhenTheBoxIsLeft) {
  const TypedTime& c = GetParam();
  app_.ClickInto(ids::kMaskEdBox1);
  app_.Type(ids::kMaskEdBox1, c.keys);
  ASSERT_TRUE(WaitUntil([&] { return app_.Text(ids::kMaskEdBox1) == c.shown; }, 3000))
      << "typed \"" << c.keys << "\", the box shows \"" << app_.Text(ids::kMaskEdBox1) << "\"";
  switch (c.leave) {
    case Leave::kClickDaily: app_.Click(ids::kOptionButton3); break;
    case Leave::kClickInterval: app_.ClickInto(ids::kMaskEdBox2); break;
    case Leave::kEnter: app_.Key(ids::kMaskEdBox1, VK_RETURN); break;
  }
  if (c.message) {
    MessageBoxInfo box;
    ASSERT_TRUE(app_.WaitBox(&box, kBoxTimeoutMs)) << "no \"" << c.message << "\"";
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.caption, "Pelvar Backup");
    App::Answer(box, IDOK);
  }
  EXPECT_TRUE(NoBox(1500)) << "a second message";
  EXPECT_TRUE(WaitUntil([&] { return app_.Focused(c.focus_after); }, 3000))
      << "focus is not on control " << c.focus_after;
  EXPECT_EQ(app_.Text(ids::kMaskEdBox1), c.shown);
  if (c.message) {
    // A message box taking the focus is no leaving of the box: Quit from the
    // tray menu asks its question and nothing else.
    app_.Command(ids::kMnuQuit);
    EXPECT_TRUE(AnswerBox("This will end the application.\n\nAre you sure?", IDNO));
    EXPECT_TRUE(NoBox(1500)) << "after the close question";
  }
  EXPECT_EQ(app_.Checked(ids::kOptionButton1), c.always_at_after);
  EXPECT_EQ(app_.Checked(ids::kOptionButton2), !c.always_at_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTimeTest,
    testing::Values(
        TypedTime{"ValidLeftByClick", "0730", Leave::kClickDaily, "07:30", nullptr,
                  ids::kOptionButton3, true},
        // The interval box's own check must not report while the start box is wrong.
        TypedTime{"HourTooBigLeftForIntervalBox", "2500", Leave::kClickInterval, "25:00",
                  "Invalid time.", ids::kMaskEdBox1, true},
        TypedTime{"MinutesTooBig", "1260", Leave::kClickDaily, "12:60", "Invalid time.",
                  ids::kMaskEdBox1, true},
        // Enter works as Tab: on to the interval box, which selects Or each.
        TypedTime{"ValidLeftByEnter", "0730", Leave::kEnter, "07:30", nullptr, ids::kMaskEdBox2,
                  false}),
    [](const testing::TestParamInfo<TypedTime>& i) { return std::string(i.param.name); });

TEST_F(ScheduleControlsTest, EmptyIntervalLeftSelectsAlwaysAtAgain) {
  app_.ClickInto(ids::kMaskEdBox2);
  ASSERT_TRUE(WaitUntil([&] { return app_.Checked(ids::kOptionButton2); }, 3000))
      << "focusing the interval box did not select Or each";
  EXPECT_FALSE(app_.Checked(ids::kOptionButton1));
  app_.Click(ids::kOptionButton3);  // leave it, still empty
  EXPECT_TRUE(WaitUntil([&] { return app_.Checked(ids::kOptionButton1); }, 3000))
      << "Always at not selected again";
  EXPECT_FALSE(app_.Checked(ids::kOptionButton2));
  EXPECT_TRUE(WaitUntil([&] { return app_.Focused(ids::kMaskEdBox1); }, 3000))
      << "the focus did not move to the start-time box";
  EXPECT_EQ(app_.Text(ids::kMaskEdBox2), "__:__");
  EXPECT_TRUE(NoBox(1000));
}

TEST_F(ScheduleControlsTest, DailyAndWeekdayBoxesExcludeEachOther) {
  app_.Click(ids::CheckBox2(2));  // Monday
  ASSERT_TRUE(WaitUntil([&] { return app_.Checked(ids::CheckBox2(2)); }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return !app_.Checked(ids::kOptionButton3); }, 2000))
      << "ticking Monday left Daily selected";
  app_.Click(ids::CheckBox2(4));  // Wednesday
  ASSERT_TRUE(WaitUntil([&] { return app_.Checked(ids::CheckBox2(4)); }, 3000));
  EXPECT_TRUE(app_.Checked(ids::CheckBox2(2)));

  app_.Click(ids::kOptionButton3);
  ASSERT_TRUE(WaitUntil([&] { return app_.Checked(ids::kOptionButton3); }, 3000))
      << "Daily not selected";
  for (int day = 1; day <= 7; ++day)
    EXPECT_FALSE(app_.Checked(ids::CheckBox2(day))) << "Daily left weekday " << day << " ticked";
  EXPECT_TRUE(app_.Checked(ids::kOptionButton1)) << "Daily is its own group";
  EXPECT_TRUE(NoBox(300));
}

}  // namespace
}  // namespace pelvar::e2e
