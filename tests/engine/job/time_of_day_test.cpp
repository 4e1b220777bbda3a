/*
 * Takes times of day through text: well-formed times must come back unchanged from Parse and Text,
 * malformed ones must throw a numbered error, and sums must stay within one day.
 */
#include "engine/job/time_of_day.h"

#include <gtest/gtest.h>

#include "engine/base/numbered_error.h"

namespace pelvar {
namespace {

TEST(TimeOfDay, ParsesMaskedText) {
  struct Case { const char* text; int hours; int minutes; };
  for (const Case& c : {Case{"07:30", 7, 30}, Case{"00:00", 0, 0}, Case{"23:59", 23, 59}}) {
    TimeOfDay t = TimeOfDay::Parse(c.text);
    EXPECT_EQ(t.hours, c.hours) << c.text;
    EXPECT_EQ(t.minutes, c.minutes) << c.text;
    EXPECT_EQ(t.Text(), c.text);
  }
}

TEST(TimeOfDay, RefusesTextThatIsNoTimeWithTypeMismatch) {
  // An exception of another type passes the catch and fails the test as well.
  for (const char* text : {"__:__", "1_:30", "25:00", "12:60", "24:00", "", "7:30", "07-30", "07:3_"}) {
    try {
      TimeOfDay::Parse(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const NumberedError& e) {
      EXPECT_EQ(e.Number(), kTypeMismatch) << text;
    }
  }
}

TEST(TimeOfDay, SumWrapsAtMidnightAndMidnightIsUnset) {
  EXPECT_EQ(TimeOfDay::Parse("23:30").Plus(TimeOfDay::Parse("01:00")), TimeOfDay::Parse("00:30"));
  // 23:00 plus 01:00 reaches 24:00, which wraps to 00:00, the value IsSet reports as unset.
  EXPECT_EQ(TimeOfDay::Parse("23:00").Plus(TimeOfDay::Parse("01:00")), TimeOfDay::Parse("00:00"));
  EXPECT_FALSE(TimeOfDay::Parse("00:00").IsSet());
  EXPECT_TRUE(TimeOfDay::Parse("00:01").IsSet());
}

}  // namespace
}  // namespace pelvar
