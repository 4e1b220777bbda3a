#pragma once
// The fixture every end-to-end case uses: a clean Windows directory and C:\e2e
// before, the program ended after.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/prefix_files.h"
#include "ui/win32/control_ids.h"

namespace pelvar::e2e {

inline constexpr int kStartTimeoutMs = 20000;
inline constexpr int kBoxTimeoutMs = 8000;
inline constexpr const char* kRoot = "C:\\e2e";
// The tray menu's items, from the top.
enum TrayItem { kTrayRestore, kTrayRestoreFiles, kTrayBackupNow, kTrayQuit };

// A job as the settings file stores it.
struct StoredJob {
  std::string always_at = "???";
  std::string each = "???";
  std::string interval_default = "False";
  std::string days = "0";
  std::string log_save = "True";
  std::string incremental = "False";
  std::string dir;
  std::vector<std::string> entries;
  // [Versions] Days, after the others; empty: a file without the section.
  std::string keep_days = "30";
  std::vector<IniLine> Lines() const;
};

class AppTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program and waits for its main window (use with ASSERT_NO_FATAL_FAILURE).
  void StartApp();
  // Starts it, waits until start-up hid it, and brings it back with a tray click.
  void StartHiddenAndRestore();
  void WriteJob(const StoredJob& job);

  // One run by hand ("&Backup Now", confirmed), until its log holds the
  // summary; `warning` is the box it shows on the way, if any.
  void RunByHand(const std::string& warning = "");
  // A file's bytes; a file that cannot be read fails the case.
  std::string Bytes(const std::string& path);

  // The next message box: its text must be `text`; it is answered with `answer`.
  testing::AssertionResult AnswerBox(const std::string& text, int answer);
  // No message box shows up for `ms`.
  testing::AssertionResult NoBox(int ms = 1000);
  // Chooses item `position` of the tray menu (one of kTray...) with the keyboard.
  testing::AssertionResult ChooseFromTrayMenu(int position);

  App app_;
};

// Every file of `files` (name -> content) lands in `dir` with its content.
testing::AssertionResult WaitCopies(const std::string& dir,
                                    const std::map<std::string, std::string>& files,
                                    int timeout_ms);
// The run log of one run that copied `rows` ("source --> destination" pairs), in
// any order, with `count` files and today's date in the summary; `summary`
// gets the summary line. A log of names beyond the code page is UTF-8 and
// starts with its mark (`utf8`); an 8-bit log must not. `log` is the log's path.
testing::AssertionResult CheckRunLog(const std::vector<std::string>& rows, int count,
                                     std::string* summary, bool utf8 = false,
                                     const std::string& log = LogPath());
// Waits until the run log at `log` holds a summary line.
bool WaitRunLog(int timeout_ms, const std::string& log = LogPath());

}  // namespace pelvar::e2e
