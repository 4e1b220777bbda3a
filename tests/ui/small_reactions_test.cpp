// Close query, tray event decoding and drive-change failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/numbered_error.h"
#include "tests/fakes/scripted_prompter.h"
#include "ui/close_query.h"
#include "ui/drive_change.h"
#include "ui/tray_event.h"

namespace pelvar {
namespace {

TEST(CloseQuery, AsksUnlessEnding) {
  fakes::ScriptedPrompter prompter;
  // Answers are used in order, one for each question. Both are spent before the ending case, which
  // has to allow the close without asking.
  prompter.answers = {Answer::kYes, Answer::kNo};
  EXPECT_EQ(QueryClose(false, prompter), CloseDecision::kAllow);
  EXPECT_EQ(QueryClose(false, prompter), CloseDecision::kRefuse);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, "This will end the application.\n\nAre you sure?");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kQuestion);
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::kYesNo);
  EXPECT_EQ(prompter.shown[0].title, "Pelvar Backup");

  EXPECT_EQ(QueryClose(true, prompter), CloseDecision::kAllow);
  EXPECT_EQ(prompter.shown.size(), 2u) << "a second copy closes without a question";
}

TEST(TrayEvent, CodeComesFromTheHorizontalCoordinate) {
  struct Case { double x; CoordinateUnit unit; double tpp; int code; TrayReaction reaction; };
  // Pixels are taken as they are, whatever tpp says; twips are divided by tpp and rounded to the
  // nearest whole number. So 517 * 15 + 7 = 7762 gives 517.47 and 517, while 516 * 15 + 8 = 7748
  // gives 516.53 and also 517. With the fractional tpp the quotient is just under 517, so cutting
  // off the fraction would give 516.
  const Case cases[] = {
      {514, CoordinateUnit::kPixels, 15, 514, TrayReaction::kRestore},
      {515, CoordinateUnit::kPixels, 15, 515, TrayReaction::kRestore},
      {517, CoordinateUnit::kPixels, 15, 517, TrayReaction::kPopUpMenu},
      {514 * 15, CoordinateUnit::kTwips, 15, 514, TrayReaction::kRestore},
      {515 * 15, CoordinateUnit::kTwips, 15, 515, TrayReaction::kRestore},
      {517 * 12, CoordinateUnit::kTwips, 12, 517, TrayReaction::kPopUpMenu},
      {517 * 15 + 7, CoordinateUnit::kTwips, 15, 517, TrayReaction::kPopUpMenu},  // rounds down
      {516 * 15 + 8, CoordinateUnit::kTwips, 15, 517, TrayReaction::kPopUpMenu},  // rounds up
      {517 * 8.5714, CoordinateUnit::kTwips, 1440.0 / 168, 517, TrayReaction::kPopUpMenu},
      {513, CoordinateUnit::kPixels, 15, 513, TrayReaction::kNone},  // right button down
      {516, CoordinateUnit::kPixels, 15, 516, TrayReaction::kNone},
      {512, CoordinateUnit::kPixels, 15, 512, TrayReaction::kNone},  // mouse move over the icon
      {514, CoordinateUnit::kTwips, 15, 34, TrayReaction::kNone},    // twips misread as pixels
      {6135, CoordinateUnit::kTwips, 15, 409, TrayReaction::kNone},  // the window's own width
  };
  for (const Case& c : cases) {
    int code = DecodeTrayCode(c.x, c.unit, c.tpp);
    // Checked apart from the reaction, because a wrongly decoded code could still give kNone.
    EXPECT_EQ(code, c.code) << c.x;
    EXPECT_EQ(TrayReactionFor(code), c.reaction) << c.x;
  }
}

struct FakeDriveList : DriveListView {
  std::vector<std::string> set;
  // Not owned, and set after construction because DriveChangeFailure itself needs the list first.
  // While null, setting a drive does not fail.
  DriveChangeFailure* failure = nullptr;
  int failNumber = 0;  // the change reaction fails with this (0: succeeds)
  void SetDrive(const std::string& drive) override {
    set.push_back(drive);
    // Runs inside SetDrive, and so inside the OnFailed that called it. As failNumber stays set, a
    // reaction that set the drive again each time would never return.
    if (failNumber && failure) failure->OnFailed(NumberedError(failNumber));
  }
};

TEST(DriveChange, UnavailableDriveGoesBackToC) {
  fakes::ScriptedPrompter prompter;
  FakeDriveList list;
  DriveChangeFailure failure(list, prompter);
  failure.OnFailed(NumberedError(kDeviceUnavailable));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "The selected drive is not available.");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kCritical);
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::kOk);
  EXPECT_EQ(list.set, (std::vector<std::string>{"c:"}));
}

TEST(DriveChange, OtherFailuresShowNumberAndDescriptionAndStay) {
  fakes::ScriptedPrompter prompter;
  FakeDriveList list;
  DriveChangeFailure failure(list, prompter);
  failure.OnFailed(NumberedError(kDiskNotReady));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "71\nDisk not ready");
  EXPECT_EQ(prompter.shown[0].icon, Icon::kCritical);
  // Only an unavailable drive leads to c:; for other errors the list is not touched.
  EXPECT_TRUE(list.set.empty());
}

TEST(DriveChange, DriveCUnavailableTooDoesNotLoop) {
  fakes::ScriptedPrompter prompter;
  FakeDriveList list;
  DriveChangeFailure failure(list, prompter);
  list.failure = &failure;
  list.failNumber = kDeviceUnavailable;
  // The outer call shows its message and sets c:, which fails and enters OnFailed again. The
  // nested call shows the message too but must not set the drive, hence two messages and one entry
  // in set.
  failure.OnFailed(NumberedError(kDeviceUnavailable));
  EXPECT_EQ(list.set, (std::vector<std::string>{"c:"}));
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"The selected drive is not available.",
                                                        "The selected drive is not available."}));
  // A later failure goes back to C: again.
  list.failNumber = 0;
  // Whatever held back the nested call must be released when the outer one returns, or this
  // failure would leave set at one entry.
  failure.OnFailed(NumberedError(kDeviceUnavailable));
  EXPECT_EQ(list.set.size(), 2u);
}

}  // namespace
}  // namespace pelvar
