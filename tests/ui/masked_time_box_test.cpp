#include "ui/masked_time_box.h"

#include <gtest/gtest.h>

#include "engine/base/numbered_error.h"

namespace pelvar {
namespace {

// Keys: '<' Backspace, '#' Delete, '*' select all, anything else typed.
void Press(MaskedTimeBox& box, const std::string& keys) {
  for (char k : keys) {
    if (k == '<') box.Backspace();
    else if (k == '#') box.Delete();
    else if (k == '*') box.SelectAll();
    else box.Type(k);
  }
}

TEST(MaskedTimeBox, KeySequencesGiveTheMaskedText) {
  struct Case {
    const char* start;
    int selStart, selEnd;
    const char* keys;
    const char* text;
    int caret;
  };
  const Case cases[] = {
      {"__:__", 0, 0, "0730", "07:30", 5},
      {"__:__", 0, 0, "07", "07:__", 3},        // the caret moves past ':'
      {"__:__", 0, 0, "07301", "07:30", 5},     // no digit position left
      {"__:__", 0, 0, "0x7:3 ", "07:3_", 4},    // non-digits refused, ':' too
      {"07:30", 0, 5, "9", "9_:__", 1},         // typing over all clears all first
      {"07:30", 0, 5, "2500", "25:00", 5},      // the mask does not judge the time
      {"07:30", 0, 0, "1", "17:30", 1},         // overwrites, never shifts
      {"07:30", 2, 2, "4", "07:40", 4},         // at the literal: next digit position
      {"12:34", 1, 4, "9", "19:_4", 3},         // selection cleared, filled from its start
      {"12:34", 2, 3, "5", "12:54", 4},         // only the literal selected
      {"__:__", 0, 0, "0730<", "07:3_", 4},
      {"__:__", 0, 0, "0730<<<", "0_:__", 1},   // Backspace skips the literal
      {"__:__", 0, 0, "0730<<<<<", "__:__", 0}, // nothing left to clear
      {"12:34", 1, 4, "<", "1_:_4", 1},
      {"07:30", 0, 5, "<", "__:__", 0},
      {"07:30", 0, 5, "#", "__:__", 0},
      {"07:30", 0, 0, "#", "_7:30", 0},         // Delete leaves the caret
      {"07:30", 2, 2, "#", "07:_0", 2},         // at the literal: next digit position
      {"07:30", 5, 5, "#", "07:30", 5},
      {"07:30", 0, 0, "*0915", "09:15", 5},
      {"07:30", 0, 0, "*#12", "12:__", 3},
  };
  for (const Case& c : cases) {
    MaskedTimeBox box;
    box.SetText(c.start);
    box.SetSelection(c.selStart, c.selEnd);
    Press(box, c.keys);
    EXPECT_EQ(box.Text(), c.text) << c.start << " [" << c.selStart << "," << c.selEnd << ") " << c.keys;
    EXPECT_FALSE(box.HasSelection()) << c.keys;
    EXPECT_EQ(box.SelStart(), c.caret) << c.start << " " << c.keys;
  }
}

TEST(MaskedTimeBox, RefusedKeysChangeNothing) {
  MaskedTimeBox box;
  box.SetText("12:34");
  box.SetSelection(1, 4);
  EXPECT_FALSE(box.Type('a'));  // a refused key does not clear the selection either
  EXPECT_EQ(box.Text(), "12:34");
  EXPECT_EQ(box.SelStart(), 1);
  EXPECT_EQ(box.SelEnd(), 4);

  box.SetCaret(5);
  EXPECT_FALSE(box.Type('1'));
  EXPECT_FALSE(box.Delete());
  box.SetCaret(0);
  EXPECT_FALSE(box.Backspace());
  EXPECT_EQ(box.Text(), "12:34");
}

TEST(MaskedTimeBox, StartsEmptyAndKnowsWhenItIsEmptyAgain) {
  MaskedTimeBox box;
  EXPECT_EQ(box.Text(), "__:__");
  EXPECT_TRUE(box.IsEmpty());
  box.Type('1');
  EXPECT_FALSE(box.IsEmpty());
  box.Backspace();
  EXPECT_TRUE(box.IsEmpty());
  box.SetText("12:34");
  box.SetCaret(4);
  box.Clear();
  EXPECT_EQ(box.Text(), "__:__");
  EXPECT_EQ(box.SelStart(), 0);
}

TEST(MaskedTimeBox, ProgramTextMustFitTheMask) {
  MaskedTimeBox box;
  for (const char* good : {"07:30", "__:__", "1_:3_", "99:99"}) {
    box.SetText(good);
    EXPECT_EQ(box.Text(), good);
  }
  box.SetText("07:30");
  for (const char* bad : {"", "7:30", "07-30", "07:300", "ab:cd", "07:3a", "0730_", "07:30 "}) {
    try {
      box.SetText(bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const NumberedError& e) {
      EXPECT_EQ(e.Number(), 380) << bad;
      EXPECT_EQ(e.Description(), "Invalid property value");
    }
    EXPECT_EQ(box.Text(), "07:30") << "changed by '" << bad << "'";
  }
}

TEST(MaskedTimeBox, SelectionIsClampedAndOrdered) {
  MaskedTimeBox box;
  box.SetSelection(9, -3);
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelEnd(), 5);
  box.Type('8');
  EXPECT_EQ(box.Text(), "8_:__");
}

}  // namespace
}  // namespace pelvar
