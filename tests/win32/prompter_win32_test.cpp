/*
 * Shows real message boxes through PrompterWin32 and checks their text, title, buttons, owner and
 * returned answer. Show does not return until its box is closed, so each test first starts a
 * thread running AnswerBox, which finds the box, copies what it sees into a SeenBox and presses a
 * button. The test reads that SeenBox only after joining the thread, as nothing else guards it.
 */
#include "platform/win32/prompter_win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/win32/utf16_win32.h"

namespace pelvar {
namespace {

struct SeenBox {
  std::string text;
  std::string title;
  bool hasOk = false, hasYes = false, hasNo = false, hasCancel = false;
  HWND owner = nullptr;
  bool found = false;
};

struct Search {
  DWORD process;
  HWND box = nullptr;
};

// Window enumeration callback: stops at this process's first visible window of the dialog class
// "#32770". If there is none, Search::box stays null and the caller tries again.
BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[32];
  if (pid == s->process && IsWindowVisible(hwnd) && GetClassNameA(hwnd, cls, sizeof cls) &&
      std::string(cls) == "#32770") {
    s->box = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Waits for this process's message box, reads it, and presses `button`.
void AnswerBox(int button, SeenBox* seen) {
  // The box may not be up yet, so this polls: 500 tries with 20 ms between them, about ten
  // seconds, then gives up with found still false.
  for (int i = 0; i < 500 && !seen->found; ++i) {
    Search s{GetCurrentProcessId()};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&s));
    if (!s.box) {
      Sleep(20);
      continue;
    }
    // Wide, as UTF-8: every name in a message reads as it is spelt.
    wchar_t text[512] = L"", title[128] = L"";
    GetDlgItemTextW(s.box, 0xFFFF, text, 512);
    GetWindowTextW(s.box, title, 128);
    seen->text = Utf8(text);
    seen->title = Utf8(title);
    seen->hasOk = GetDlgItem(s.box, IDOK) != nullptr;
    seen->hasYes = GetDlgItem(s.box, IDYES) != nullptr;
    seen->hasNo = GetDlgItem(s.box, IDNO) != nullptr;
    seen->hasCancel = GetDlgItem(s.box, IDCANCEL) != nullptr;
    seen->owner = GetWindow(s.box, GW_OWNER);
    seen->found = true;
    // Posted only after everything is read, because the press closes the box and its controls go
    // with it.
    PostMessageA(s.box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(s.box, button)));
  }
}

struct Case {
  const char* text;
  Icon icon;
  Buttons buttons;
  int press;
  Answer answer;
};

TEST(PrompterWin32, ShowsTheBoxAndReturnsTheButtonPressed) {
  // The last row's path has bytes beyond ASCII, so it matches only if the text survives the way to
  // UTF-16 and back.
  const Case cases[] = {
      {"This will effectuate the backup now!\n\nConfirm?", Icon::kQuestion, Buttons::kYesNo, IDYES,
       Answer::kYes},
      {"Question declined", Icon::kQuestion, Buttons::kYesNo, IDNO, Answer::kNo},
      {"The file could not be read", Icon::kExclamation, Buttons::kYesNoCancel, IDNO, Answer::kNo},
      {"The file could not be read", Icon::kExclamation, Buttons::kYesNoCancel, IDCANCEL, Answer::kCancel},
      {"53\nFile not found", Icon::kCritical, Buttons::kOk, IDOK, Answer::kOk},
      {"Plain", Icon::kNone, Buttons::kOk, IDOK, Answer::kOk},
      {"Warning", Icon::kExclamation, Buttons::kOk, IDOK, Answer::kOk},
      {"This item is already on the list:\n\nC:\\\xE6\x97\xA5\xE6\x9C\xAC\\\xF0\x9F\x98\x80.txt",
       Icon::kExclamation, Buttons::kOk, IDOK, Answer::kOk},
  };
  PrompterWin32 prompter;
  for (const auto& c : cases) {
    SeenBox seen;
    std::thread answerer(AnswerBox, c.press, &seen);
    Answer answer = prompter.Show(c.text, c.icon, c.buttons, "Initializing!");
    // Joined before the ASSERT below, which leaves the test on failure: destroying a thread that
    // is still joinable would end the whole process.
    answerer.join();
    ASSERT_TRUE(seen.found) << c.text;
    EXPECT_EQ(answer, c.answer) << c.text;
    // The box shows line feeds as line breaks; its text may spell them "\r\n".
    std::string shown;
    // Dropping each '\r' turns "53\r\nFile not found" back into the "53\nFile not found" that was
    // passed in.
    for (char ch : seen.text)
      if (ch != '\r') shown += ch;
    EXPECT_EQ(shown, c.text);
    EXPECT_EQ(seen.title, "Initializing!");
    EXPECT_EQ(seen.hasYes, c.buttons != Buttons::kOk) << c.text;
    EXPECT_EQ(seen.hasNo, c.buttons != Buttons::kOk) << c.text;
    EXPECT_EQ(seen.hasCancel, c.buttons == Buttons::kYesNoCancel) << c.text;
    if (c.buttons == Buttons::kOk) {
      EXPECT_TRUE(seen.hasOk) << c.text;
    }
  }
}

TEST(PrompterWin32, BoxBelongsToTheOwnerWindow) {
  // Created without WS_VISIBLE, so it stays hidden and FindBox passes over it.
  HWND owner = CreateWindowExA(0, "STATIC", "Pelvar owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  PrompterWin32 prompter;
  prompter.SetOwner(owner);
  SeenBox seen;
  std::thread answerer(AnswerBox, IDOK, &seen);
  EXPECT_EQ(prompter.Show("Owned", Icon::kNone, Buttons::kOk), Answer::kOk);
  answerer.join();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.owner, owner);
  // Show was given no title here, so the box must carry the default one.
  EXPECT_EQ(seen.title, kAppTitle);
  DestroyWindow(owner);
}

}  // namespace
}  // namespace pelvar
