// Form1 in this process, over fakes: the tray record, and the keys the window
// takes before its controls (Tab order, Enter as Tab, Delete in List1).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_profile.h"
#include "tests/fakes/scripted_prompter.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/form1_win32.h"
#include "ui/win32/tray_icon_win32.h"

namespace pelvar {
namespace {

TEST(TrayIconDataTest, FirstVersionRecordWithPaddedTip) {
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  HICON icon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x5678));
  TrayIconData data = MakeTrayIconData(window, icon);
  EXPECT_EQ(data.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE));
  EXPECT_EQ(data.hWnd, window);
  EXPECT_EQ(data.uID, 1u);
  EXPECT_EQ(data.uFlags, 7u);
  EXPECT_EQ(data.uCallbackMessage, 512u);
  EXPECT_EQ(data.hIcon, icon);
  std::string tip(data.szTip, 64);
  std::string want = std::string("Auto Backup") + '\0' + std::string(52, ' ');
  EXPECT_EQ(tip, want);
}

class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<Form1>(GetModuleHandleA(nullptr),
                                    Form1Services{fs_, profile_, clock_, prompter_});
    ASSERT_TRUE(form_->CreateWindowAndControls());
    form_->Load();  // no settings file: a first start, the window stays open
    form_->Show();
    Pump();
  }
  void TearDown() override { form_.reset(); }

  HWND Control(int id) { return GetDlgItem(form_->Handle(), id); }
  void Pump() { form_->LetPendingEventsRun(); }

  // A key as the message loop would hand it on: the window sees it first.
  void Key(WPARAM key) {
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    if (!form_->PreviewMessage(msg)) form_->Deliver(msg);
    Pump();
  }
  int FocusedId() { return GetDlgCtrlID(GetFocus()); }

  // The ids the Tab key visits from SSTab1 until it comes back to it.
  std::vector<int> TabWalk() {
    SetFocus(Control(ids::kSSTab1));
    Pump();
    std::vector<int> visited;
    for (int i = 0; i < 40; ++i) {
      Key(VK_TAB);
      int id = FocusedId();
      if (id == ids::kSSTab1) break;
      visited.push_back(id);
    }
    return visited;
  }

  fakes::FakeFileSystem fs_;
  fakes::FakeProfile profile_{fs_};
  fakes::FakeClock clock_;
  fakes::ScriptedPrompter prompter_;
  std::unique_ptr<Form1> form_;
};

TEST_F(Form1Test, FirstStartFocusesTheStartTimeBoxOnTheWhenTab) {
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
  EXPECT_EQ(FocusedId(), ids::kMaskEdBox1);
  EXPECT_EQ(SendMessageA(Control(ids::kOptionButton1), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(prompter_.shown.empty());
}

// The designed order, with the controls of the tabs not shown skipped.
TEST_F(Form1Test, TabVisitsTheShownTabsControlsInTheDesignedOrder) {
  form_->SetIntervalText("01:00");  // leaving an empty interval box sends the focus back
  using namespace ids;
  const std::vector<int> when = {kMaskEdBox1,   kMaskEdBox2,   kCheckBox4,    kCheckBox1,
                                 kOptionButton2, CheckBox2(1),  CheckBox2(7),  CheckBox2(6),
                                 CheckBox2(5),  CheckBox2(4),  CheckBox2(3),  CheckBox2(2),
                                 kOptionButton3, kOptionButton1, kCommand2,    kCommand3,
                                 kCommand6};
  EXPECT_EQ(TabWalk(), when);

  form_->ShowTab(1);
  const std::vector<int> what = {kDrive1, kDir1,     kList1,    kFile1,    kCheckBox3,
                                 kCommand2, kCommand3, kCommand1, kCommand5, kCommand4};
  EXPECT_EQ(TabWalk(), what);

  form_->ShowTab(2);
  const std::vector<int> where = {kText1, kDir2, kDrive2, kCommand2, kCommand3};
  EXPECT_EQ(TabWalk(), where);
  EXPECT_TRUE(prompter_.shown.empty());
}

TEST_F(Form1Test, EnterInTheStartTimeBoxMovesOnLikeTabAndSelectsOrEach) {
  form_->SetStartTimeText("07:30");
  ASSERT_EQ(FocusedId(), ids::kMaskEdBox1);
  Key(VK_RETURN);
  EXPECT_EQ(FocusedId(), ids::kMaskEdBox2);
  EXPECT_EQ(SendMessageA(Control(ids::kOptionButton2), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(Control(ids::kOptionButton1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(form_->StartTimeText(), "07:30");
  EXPECT_TRUE(prompter_.shown.empty());
}

TEST_F(Form1Test, DeleteExcludesOnlyWhileTheSelectionListHasTheFocus) {
  form_->AddSelectionEntry("C:\\a.txt");
  form_->AddSelectionEntry("C:\\b.txt");
  form_->ShowTab(1);
  HWND list = Control(ids::kList1);
  SendMessageA(list, LB_SETSEL, TRUE, 0);

  SetFocus(Control(ids::kDir1));
  Pump();
  Key(VK_DELETE);
  EXPECT_EQ(form_->SelectionEntries().size(), 2u) << "Delete outside List1 excludes nothing";

  SetFocus(list);
  Pump();
  Key(VK_DELETE);
  EXPECT_EQ(form_->SelectionEntries(), std::vector<std::string>{"C:\\b.txt"});
}

// The hourglass holds over every control while an operation runs, the
// buttons' own pointer included, and each control's pointer comes back after.
TEST_F(Form1Test, BusyPointerHoldsOverTheControlsUntilRestored) {
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  auto pointerOver = [&](int id) {
    HWND control = Control(id);
    SetCursor(nullptr);
    SendMessageA(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  form_->SetBusyPointer(true);
  EXPECT_EQ(pointerOver(ids::kCommand3), wait);
  EXPECT_EQ(pointerOver(ids::kMaskEdBox1), wait);
  form_->SetBusyPointer(false);
  EXPECT_NE(pointerOver(ids::kCommand3), wait);
  EXPECT_EQ(pointerOver(ids::kMaskEdBox1), LoadCursor(nullptr, IDC_IBEAM));
}

// The shell forgets every icon when it restarts and then broadcasts
// "TaskbarCreated": the icon is added again, or a hidden program could not
// be reached.
TEST_F(Form1Test, TrayIconComesBackWhenTheTaskbarIsMadeAnew) {
  // Changes nothing; succeeds only while the icon is there.
  TrayIconData probe = MakeTrayIconData(form_->Handle(), nullptr);
  probe.uFlags = 0;
  auto iconThere = [&] { return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE; };
  ASSERT_TRUE(iconThere());
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &probe));  // as a restarting shell loses it
  ASSERT_FALSE(iconThere());

  ASSERT_TRUE(PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0));
  Pump();
  EXPECT_TRUE(iconThere());
  EXPECT_TRUE(prompter_.shown.empty());
}

}  // namespace
}  // namespace pelvar
