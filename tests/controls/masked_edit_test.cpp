/*
 * Drives a masked time edit with the messages a keyboard, the clipboard or another program would
 * send, and checks the text, the caret and the reports that result. The box holds five characters,
 * "__:__" when empty: an underscore is an unfilled place and the colon at position 2 is fixed. A
 * second box beside it gives the focus somewhere to come from and go to. Text is read both from
 * the window and from the object, which must agree.
 */
#include "ui/win32/controls/masked_edit_win32.h"

#include <vector>

#include "engine/base/numbered_error.h"
#include "tests/controls/control_fixture.h"
#include "ui/win32/controls/text_box_win32.h"

namespace pelvar::win32::testing {

namespace {

class MaskedEditTest : public ControlTest {
 protected:
  // The base goes first because it supplies parent_. The counter is attached last, so creating the
  // box does not count as a change.
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(box_.Create(parent_, 101, 10, 10, 60, 20));
    ASSERT_TRUE(other_.Create(parent_, 102, 10, 40, 60, 20));
    box_.onChange = [this] { ++changes_; };
  }
  // Sent straight to the window, past the queue, so each character has been handled when the call
  // returns. The cast keeps characters above 127 from becoming negative.
  void Type(const std::string& keys) {
    for (char c : keys) SendMessageA(box_.Handle(), WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  void Key(WPARAM key) { SendMessageA(box_.Handle(), WM_KEYDOWN, key, 1); }
  // Start in the low word, end in the high word: all five characters selected give 0x00050000.
  DWORD Selection() {
    return static_cast<DWORD>(SendMessageA(box_.Handle(), EM_GETSEL, 0, 0));
  }

  MaskedEdit box_;
  TextBox other_;
  int changes_ = 0;
};

TEST_F(MaskedEditTest, StartsEmptyAndFillsAsDigitsAreTyped) {
  EXPECT_EQ(TextOf(box_.Handle()), "__:__");
  SendMessageA(box_.Handle(), EM_SETSEL, 0, 0);
  Type("07");
  EXPECT_EQ(TextOf(box_.Handle()), "07:__");
  // The caret has moved over the colon.
  EXPECT_EQ(LOWORD(Selection()), 3);
  // A UTF-16 unit whose low byte is a digit is no digit.
  SendMessageW(box_.Handle(), WM_CHAR, 0x0131, 1);
  EXPECT_EQ(TextOf(box_.Handle()), "07:__");
  Type("3x0");  // a letter is refused and changes nothing
  EXPECT_EQ(box_.Text(), "07:30");
  EXPECT_EQ(TextOf(box_.Handle()), "07:30");
  // One for each accepted digit, 0, 7, 3 and 0; the refused characters add none.
  EXPECT_EQ(changes_, 4);
}

TEST_F(MaskedEditTest, EditingKeysGoThroughTheMask) {
  box_.SetText("12:34");
  struct Case {
    const char* name;
    int sel_start, sel_end;
    std::function<void()> act;
    const char* expected;
  };
  // Positions count from 0 with the colon at 2. Backspace at 3 steps over it and clears position
  // 1; deleting 1 to 4 clears positions 1 and 3 and leaves the colon. "\x01" and "0" are separate
  // literals because the 0 would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"backspace before the caret", 2, 2, [this] { Type("\b"); }, "1_:34"},
      {"backspace over the colon", 3, 3, [this] { Type("\b"); }, "1_:34"},
      {"delete at the caret", 3, 3, [this] { Key(VK_DELETE); }, "12:_4"},
      {"delete a selection keeps the colon", 1, 4, [this] { Key(VK_DELETE); }, "1_:_4"},
      {"typing replaces the selection", 0, 5, [this] { Type("9"); }, "9_:__"},
      {"select all with ctrl+A, then type", 4, 4, [this] { Type("\x01" "0"); }, "0_:__"},
      {"a full box takes no more digits at the end", 5, 5, [this] { Type("5"); }, "12:34"},
  };
  for (const Case& c : cases) {
    // Each case starts from a full box, whatever the one before has left.
    box_.SetText("12:34");
    SendMessageA(box_.Handle(), EM_SETSEL, c.sel_start, c.sel_end);
    c.act();
    EXPECT_EQ(TextOf(box_.Handle()), c.expected) << c.name;
    EXPECT_EQ(box_.Text(), c.expected) << c.name;
  }
}

TEST_F(MaskedEditTest, RefusesTextThatDoesNotFitTheMask) {
  box_.SetText("07:30");
  for (const char* text : {"", "7:30", "07-30", "ab:cd", "07:300"}) {
    EXPECT_THROW(box_.SetText(text), NumberedError) << text;
    // From outside, WM_SETTEXT is refused the same way.
    EXPECT_FALSE(SendMessageA(box_.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text))) << text;
    EXPECT_EQ(TextOf(box_.Handle()), "07:30") << text;
  }
  // Underscores fit the mask, so a partly filled time is accepted.
  EXPECT_TRUE(SendMessageA(box_.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("__:15")));
  EXPECT_EQ(box_.Text(), "__:15");
}

TEST_F(MaskedEditTest, PasteTypesTheDigitsOnly) {
  ASSERT_TRUE(OpenClipboard(parent_));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 8);
  // Seven bytes: six characters and the null that ends CF_TEXT. The colon and the letter are
  // skipped, which leaves 2, 1, 4, 5.
  memcpy(GlobalLock(memory), "21:4a5", 7);
  GlobalUnlock(memory);
  // The system owns the memory from here on, so the test must not free it.
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
  SendMessageA(box_.Handle(), EM_SETSEL, 0, 5);
  SendMessageA(box_.Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(box_.Handle()), "21:45");
}

TEST_F(MaskedEditTest, SelectAllSelectsTheWholeText) {
  box_.SetText("07:30");
  box_.SelectAll();
  DWORD selection = Selection();
  EXPECT_EQ(LOWORD(selection), 0);
  EXPECT_EQ(HIWORD(selection), 5);
}

// Both reports come from inside the focus change and name the window on the
// other side: where the focus came from, and where it went.
TEST_F(MaskedEditTest, FocusReportsNameTheWindowOnTheOtherSide) {
  std::vector<HWND> gained_from, lost_to;
  box_.onFocus = [&](HWND from) { gained_from.push_back(from); };
  box_.onFocusLost = [&](HWND to) { lost_to.push_back(to); };
  SetForegroundWindow(parent_);
  // Puts the focus in a known window first, so the gain reported next has a definite origin.
  other_.Focus();
  box_.Focus();
  EXPECT_EQ(gained_from, std::vector<HWND>{other_.Handle()});
  other_.Focus();
  EXPECT_EQ(lost_to, std::vector<HWND>{other_.Handle()});
  box_.Focus();
  // With no window taking the focus, the report carries null.
  SetFocus(nullptr);
  EXPECT_EQ(lost_to, (std::vector<HWND>{other_.Handle(), nullptr}));
}

}  // namespace
}  // namespace pelvar::win32::testing
