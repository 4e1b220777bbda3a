// The restore window's Check driven from outside: it reads the folder shown
// back against the hashes of its index, answers all through, and Cancel
// stops it part-way.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/store/copy_hash.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/list_view_remote.h"
#include "ui/control_names.h"

namespace pelvar::e2e {
namespace {

constexpr const char* kBackup = "C:\\e2e\\backup";

class RestoreWindowCheckTest : public AppTest {
 protected:
  // `count` copies, each named in an index with its hash; `damaged` of
  // them turned over in the middle afterwards.
  void MakeBackup(int count, int damaged) {
    std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
    std::map<std::string, std::string> files;
    for (int i = 0; i < count; ++i) {
      const std::string name = "file" + std::to_string(1000 + i) + ".txt";
      const std::string bytes = "the copy of " + name;
      index += name + "\tC:\\e2e\\src\\" + name + "\t2026-12-15 14:05\t" + HashText(HashOfBytes(bytes)) + "\t\r\n";
      std::string kept = bytes;
      if (i < damaged) kept[4] ^= 0x20;
      files[name] = kept;
    }
    files["Index Vuvuver.txt"] = index;
    ASSERT_TRUE(MakeTree(kBackup, files));
    StoredJob job;
    job.dir = kBackup;
    job.entries = {"C:\\e2e\\src\\*.*"};
    ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  }
  void OpenWindow() {
    ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
    ASSERT_TRUE(app_.SelectTab(kTabWhere));
    app_.Click(ids::kRestoreFiles);
    ASSERT_TRUE(WaitUntil([&] {
      std::vector<HWND> found = WindowsOf(app_.pid(), ids::kRestoreClass, true);
      window_ = found.empty() ? nullptr : found[0];
      return window_ && IsWindowEnabled(Control(ids::kRestoreCheck)) != FALSE;
    }, 15000)) << "no restore window with its list";
  }
  HWND Control(int id) const { return FindControl(window_, id); }
  std::string Text(int id) const { return WindowText(Control(id)); }
  // How long the window takes to answer a message, in ms.
  long long AnswerMs() const {
    const auto start = std::chrono::steady_clock::now();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) return 5000;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }

  HWND window_ = nullptr;
};

TEST_F(RestoreWindowCheckTest, CheckFindsTheDamagedCopyAndItsAcceleratorIsItsOwn) {
  ASSERT_NO_FATAL_FAILURE(MakeBackup(3, 1));
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  EXPECT_EQ(Text(ids::kRestoreCheck), "&Check");
  // No other control of the window answers to Alt+C.
  for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == Control(ids::kRestoreCheck)) continue;
    const std::string text = WindowText(child);
    const size_t amp = text.find('&');
    if (amp != std::string::npos && amp + 1 < text.size()) {
      EXPECT_NE(tolower(static_cast<unsigned char>(text[amp + 1])), 'c') << text;
    }
  }
  PostMessageW(Control(ids::kRestoreCheck), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return Text(ids::kRestoreSummary).rfind("Checked", 0) == 0; }, 30000))
      << "no summary: " << Text(ids::kRestoreSummary);
  EXPECT_EQ(Text(ids::kRestoreSummary), "Checked 3 copies and 0 versions, 0.00 GB: 1 damaged, 0 missing, 0 not known");
  // The list read again: the State and the Checked column from what was found.
  HWND list = Control(ids::kRestoreList);
  ASSERT_TRUE(WaitUntil([&] { return ListViewRows(list) == 3 && !ListViewText(list, 0, 5).empty(); }, 15000));
  for (int row = 0; row < 3; ++row) {
    const bool damaged = ListViewText(list, row, 1) == "file1000.txt";
    EXPECT_EQ(ListViewText(list, row, 3), damaged ? "Damaged in the backup" : "Missing at the source") << row;
    const std::string checked = ListViewText(list, row, 5);
    EXPECT_EQ(checked.substr(checked.size() > 6 ? checked.size() - (damaged ? 8 : 5) : 0), damaged ? " damaged" : " good")
        << checked;
  }
  // Nothing written over: the damaged copy is as it was.
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(std::string(kBackup) + "\\file1000.txt", &bytes));
  EXPECT_NE(bytes, "the copy of file1000.txt");
}

TEST_F(RestoreWindowCheckTest, TheWindowAnswersAllThroughAndCancelStopsTheCheck) {
  constexpr int kCopies = 3000;
  ASSERT_NO_FATAL_FAILURE(MakeBackup(kCopies, 0));
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  PostMessageW(Control(ids::kRestoreCheck), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Control(ids::kRestoreCancel)) != FALSE; }, 5000))
      << "the check did not start";
  long long longest = 0;
  for (int look = 0; look < 10; ++look) longest = std::max(longest, AnswerMs());
  EXPECT_LT(longest, 100) << "ms for the window to answer during the check";
  const std::string shown = Text(ids::kRestoreCurrent);
  PostMessageW(Control(ids::kRestoreCancel), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !Text(ids::kRestoreSummary).empty(); }, 30000)) << "no summary";
  const std::string summary = Text(ids::kRestoreSummary);
  // A check of 3000 files under Wine takes seconds: Cancel came before its end.
  EXPECT_EQ(summary.rfind("Stopped. Checked ", 0), 0u) << summary << " (the window showed: " << shown << ")";
  EXPECT_EQ(summary.find("Checked 3000 copies"), std::string::npos) << summary;
  EXPECT_TRUE(IsWindowEnabled(Control(ids::kRestoreCheck)));
}

}  // namespace
}  // namespace pelvar::e2e
