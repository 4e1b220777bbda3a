#pragma once
// Form1 in this process, built by the program's own composition root over
// fakes: no settings file, so a first start that leaves the window open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/program_win32.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_known_folders.h"
#include "tests/fakes/fake_profile.h"
#include "tests/fakes/scripted_prompter.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/form1_win32.h"

namespace pelvar {

class Form1Test : public ::testing::Test {
 protected:
  // Before the window is made.
  virtual void BeforeCreate() {}

  void SetUp() override {
    BeforeCreate();
    program_ = std::make_unique<Program>(GetModuleHandleA(nullptr),
                                         Platform{fs_, profile_, clock_, prompter_, known_});
    form_ = &program_->Window();
    ASSERT_TRUE(form_->CreateWindowAndControls());
    program_->LoadAndShow();  // no settings file: a first start, the window stays open
    Pump();
  }
  void TearDown() override { program_.reset(); }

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
  fakes::FakeKnownFolders known_;
  std::unique_ptr<Program> program_;
  Form1* form_ = nullptr;
};

}  // namespace pelvar
