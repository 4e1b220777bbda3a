// The restore window driven from outside: opened from the Where tab and from
// the tray menu, its list of the destination's index, the filter, a restore
// of two ticked files and its summary; a folder without an index. Run at the
// prefix's DPI (96 in e2e_tests, 144 in e2e_restore_144).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/list_view_remote.h"

#include <commctrl.h>

#include "ui/control_names.h"
#include "ui/display_scale.h"

namespace pelvar::e2e {
namespace {

constexpr const char* kBackup = "C:\\e2e\\backup";
constexpr int kListTimeoutMs = 15000;

// Three sources, two of the same name: the backup holds them flat.
struct Copy {
  const char* name;
  const char* source;
  const char* bytes;
};
const Copy kCopies[] = {
    {"notes (2).txt", "C:\\e2e\\src\\b\\notes.txt", "notes of b"},
    {"notes.txt", "C:\\e2e\\src\\a\\notes.txt", "notes of a"},
    {"other.txt", "C:\\e2e\\src\\c\\other.txt", "the other file"},
};

// An index as a run writes it, every line copied at one time.
std::string IndexOf(const std::vector<std::pair<std::string, std::string>>& nameAndSource) {
  std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
  for (const auto& [name, source] : nameAndSource) index += name + "\t" + source + "\t2026-12-15 14:05\r\n";
  return index;
}

class RestoreWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StoredJob job;
    job.dir = kBackup;
    job.entries = {"C:\\e2e\\src\\*.*"};
    ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  }

  // The backup folder as a run leaves it: the copies and their index.
  void MakeBackup() {
    std::vector<std::pair<std::string, std::string>> lines;
    std::map<std::string, std::string> files;
    for (const Copy& c : kCopies) {
      lines.emplace_back(c.name, c.source);
      files[c.name] = c.bytes;
    }
    files["Index Vuvuver.txt"] = IndexOf(lines);
    ASSERT_TRUE(MakeTree(kBackup, files));
  }

  // The restore window of the program, once it has listed something or told why not.
  testing::AssertionResult WaitRestoreWindow() {
    if (!WaitUntil([&] {
          std::vector<HWND> found = WindowsOf(app_.pid(), ids::kRestoreClass, true);
          window_ = found.empty() ? nullptr : found[0];
          return window_ != nullptr && !Text(ids::kRestoreMessage).empty() &&
                 Text(ids::kRestoreMessage).find("...") == std::string::npos;
        }, kListTimeoutMs))
      return testing::AssertionFailure() << "no restore window that has read its folder; it says \""
                                         << Text(ids::kRestoreMessage) << "\"";
    return testing::AssertionSuccess();
  }

  // The backup with a version of a's notes (written over at the run of its
  // last copy), and the restore window opened from the Where tab.
  void OpenOverABackupWithAVersion() {
    ASSERT_NO_FATAL_FAILURE(MakeBackup());
    ASSERT_TRUE(MakeTree(kBackup, {{"Versions Vuvuver\\2026-12-15 14.05\\notes.txt", "notes of a, as they were"}}));
    ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
    ASSERT_TRUE(app_.SelectTab(kTabWhere));
    app_.Click(ids::kRestoreFiles);
    ASSERT_TRUE(WaitRestoreWindow());
  }

  HWND Control(int id) const { return FindControl(window_, id); }
  std::string Text(int id) const { return WindowText(Control(id)); }
  HWND List() const { return Control(ids::kRestoreList); }

  // The sources listed, in the list's order.
  std::vector<std::string> Sources() const {
    std::vector<std::string> out;
    for (int row = 0; row < ListViewRows(List()); ++row) out.push_back(ListViewText(List(), row, 0));
    return out;
  }
  int RowOf(const std::string& source) const {
    const std::vector<std::string> sources = Sources();
    const auto at = std::find(sources.begin(), sources.end(), source);
    return at == sources.end() ? -1 : static_cast<int>(at - sources.begin());
  }
  // As a user ticks a line: a click on it, then Space.
  void Tick(int row) const {
    const RECT box = ListViewRowBox(List(), row);
    ClickAt(List(), (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    PostMessageW(List(), WM_KEYDOWN, VK_SPACE, 0);
    PostMessageW(List(), WM_KEYUP, VK_SPACE, 0);
  }
  // A click on the header of `column`, at its middle.
  void ClickColumnHeader(int column) const {
    HWND header = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETHEADER, 0, 0));
    int x = 0;
    for (int c = 0; c < column; ++c) x += static_cast<int>(SendMessageW(List(), LVM_GETCOLUMNWIDTH, c, 0));
    x += static_cast<int>(SendMessageW(List(), LVM_GETCOLUMNWIDTH, column, 0)) / 2;
    RECT box{};
    GetClientRect(header, &box);
    ClickAt(header, x, (box.top + box.bottom) / 2);
  }
  void TypeFilter(const std::string& text) const {
    for (char c : text) PostMessageW(Control(ids::kRestoreFilter), WM_CHAR, static_cast<unsigned char>(c), 1);
  }

  // The window is laid out at the display's DPI: its client area is the
  // designed 660 x 470 pixels at 96 DPI, scaled.
  void ExpectAtTheDisplaysDpi() const {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RECT client{};
    GetClientRect(window_, &client);
    EXPECT_EQ(client.right, scale::Pixels(660, dpi)) << "at " << dpi << " DPI";
    EXPECT_EQ(client.bottom, scale::Pixels(470, dpi)) << "at " << dpi << " DPI";
    const RECT row = ListViewRowBox(List(), 0);
    EXPECT_GE(row.bottom - row.top, scale::Pixels(13, dpi)) << "the list's font follows the DPI";
  }

  // The versions window too: its client area the designed 440 x 240 pixels
  // at 96 DPI, scaled; its rows in a font of that DPI; its controls inside it
  // and apart.
  void ExpectVersionsAtTheDisplaysDpi(HWND versions) const {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RECT client{};
    GetClientRect(versions, &client);
    EXPECT_EQ(client.right, scale::Pixels(440, dpi)) << "at " << dpi << " DPI";
    EXPECT_EQ(client.bottom, scale::Pixels(240, dpi)) << "at " << dpi << " DPI";
    HWND rows = FindControl(versions, ids::kVersionsList);
    EXPECT_GE(SendMessageW(rows, LB_GETITEMHEIGHT, 0, 0), scale::Pixels(13, dpi)) << "the rows' font follows the DPI";
    std::vector<RECT> boxes;
    for (int id : {ids::kVersionsSource, ids::kVersionsList, ids::kVersionsRestore, ids::kVersionsClose}) {
      RECT box{};
      GetWindowRect(FindControl(versions, id), &box);
      MapWindowPoints(nullptr, versions, reinterpret_cast<POINT*>(&box), 2);
      EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= client.right && box.bottom <= client.bottom)
          << id << " outside the window at " << dpi << " DPI";
      for (const RECT& other : boxes) {
        RECT both{};
        EXPECT_FALSE(IntersectRect(&both, &box, &other)) << id << " overlaps another control at " << dpi << " DPI";
      }
      boxes.push_back(box);
    }
  }

  HWND window_ = nullptr;
};

TEST_F(RestoreWindowTest, FromTheWhereTabListsTheIndexFiltersAndOpensOnce) {
  ASSERT_NO_FATAL_FAILURE(MakeBackup());
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_TRUE(app_.SelectTab(kTabWhere));
  EXPECT_EQ(app_.Text(ids::kRestoreFiles), "&Restore files...");
  app_.Click(ids::kRestoreFiles);
  ASSERT_TRUE(WaitRestoreWindow());
  ExpectAtTheDisplaysDpi();

  EXPECT_EQ(Text(ids::kRestoreFolder), kBackup);
  EXPECT_EQ(ListViewColumns(List()), 6);  // the last: Checked
  std::vector<std::string> sources = Sources();
  std::sort(sources.begin(), sources.end());
  EXPECT_EQ(sources, (std::vector<std::string>{kCopies[1].source, kCopies[0].source, kCopies[2].source}));
  const int b = RowOf(kCopies[0].source);
  ASSERT_GE(b, 0);
  EXPECT_EQ(ListViewText(List(), b, 1), "notes (2).txt");
  EXPECT_EQ(ListViewText(List(), b, 2), "2026-12-15 14:05");
  EXPECT_TRUE(WaitUntil([&] { return !ListViewText(List(), b, 3).empty(); }, kListTimeoutMs))
      << "no state filled in";
  EXPECT_EQ(Text(ids::kRestoreCount), "0 of 3 selected");

  // Narrowed as typed, letter case aside; widened when taken back.
  TypeFilter("\\B\\");
  EXPECT_TRUE(WaitUntil([&] { return Sources() == std::vector<std::string>{kCopies[0].source}; }, 3000))
      << ListViewRows(List()) << " rows";
  TypeFilter("\b\b\b");
  EXPECT_TRUE(WaitUntil([&] { return ListViewRows(List()) == 3; }, 3000));

  // Opened again: the same window, not a second one.
  app_.Click(ids::kRestoreFiles);
  Pause(500);
  EXPECT_EQ(WindowsOf(app_.pid(), ids::kRestoreClass, false).size(), 1u);
  EXPECT_TRUE(IsWindowVisible(window_));
}

TEST_F(RestoreWindowTest, FromTheTrayMenuRestoresTwoTickedFilesWhereTheyCameFrom) {
  ASSERT_NO_FATAL_FAILURE(MakeBackup());
  ASSERT_TRUE(MakeTree("C:\\e2e\\src", {{"b\\notes.txt", "notes of b"}}));
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000));
  ASSERT_TRUE(ChooseFromTrayMenu(kTrayRestoreFiles));
  ASSERT_TRUE(WaitRestoreWindow());
  ExpectAtTheDisplaysDpi();
  EXPECT_FALSE(app_.MainVisible()) << "the main window stays in the tray";

  const int a = RowOf(kCopies[1].source), c = RowOf(kCopies[2].source);
  ASSERT_GE(a, 0);
  ASSERT_GE(c, 0);
  Tick(a);
  Tick(c);
  ASSERT_TRUE(WaitUntil([&] { return Text(ids::kRestoreCount) == "2 of 3 selected"; }, 3000))
      << Text(ids::kRestoreCount);
  ASSERT_TRUE(IsWindowEnabled(Control(ids::kRestoreStart)));
  PostMessageW(Control(ids::kRestoreStart), BM_CLICK, 0, 0);

  ASSERT_TRUE(WaitUntil([&] { return !Text(ids::kRestoreSummary).empty(); }, kListTimeoutMs))
      << "no summary";
  EXPECT_EQ(Text(ids::kRestoreSummary), "Restored 2 files, 0 skipped, 0 failed");
  EXPECT_EQ(SendMessageW(Control(ids::kRestoreNotRestored), LB_GETCOUNT, 0, 0), 0);
  for (const Copy& copy : {kCopies[1], kCopies[2], kCopies[0]}) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(copy.source, &bytes)) << copy.source;
    EXPECT_EQ(bytes, copy.bytes) << copy.source;
  }
  EXPECT_TRUE(NoBox(500));
}

// A line's versions: the Versions column counts them, a double-click opens
// the list of them with the current copy, and the version picked there is
// restored into the folder chosen in the window.
TEST_F(RestoreWindowTest, ALinesVersionsListRestoresTheVersionPicked) {
  ASSERT_NO_FATAL_FAILURE(OpenOverABackupWithAVersion());
  EXPECT_EQ(Text(ids::kRestoreAsOfLabel), "As it was on:");
  int a = RowOf(kCopies[1].source), b = RowOf(kCopies[0].source);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_TRUE(WaitUntil([&] { return ListViewText(List(), a, 4) == "1"; }, kListTimeoutMs))
      << "versions: \"" << ListViewText(List(), a, 4) << "\"";
  EXPECT_EQ(ListViewText(List(), b, 4), "0");

  // The Versions column sorts like the others: by its count, and round on a second click.
  const auto versionsColumn = [&] {
    std::vector<std::string> counts;
    for (int row = 0; row < ListViewRows(List()); ++row) counts.push_back(ListViewText(List(), row, 4));
    return counts;
  };
  ClickColumnHeader(4);
  EXPECT_TRUE(WaitUntil([&] { return versionsColumn() == std::vector<std::string>{"0", "0", "1"}; }, 3000))
      << "after one click: " << testing::PrintToString(versionsColumn());
  ClickColumnHeader(4);
  EXPECT_TRUE(WaitUntil([&] { return versionsColumn() == std::vector<std::string>{"1", "0", "0"}; }, 3000))
      << "after two clicks: " << testing::PrintToString(versionsColumn());
  a = RowOf(kCopies[1].source);
  b = RowOf(kCopies[0].source);
  ASSERT_EQ(a, 0) << "the line with a version first";

  PostMessageW(Control(ids::kRestoreIntoFolder), BM_CLICK, 0, 0);
  SendMessageW(Control(ids::kRestoreInto), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\e2e\\into"));
  // On the source path, past the check box: the row's own text.
  const RECT row = ListViewRowBox(List(), a);
  const int x = row.left + scale::Pixels(60, 96), y = (row.top + row.bottom) / 2;
  const auto waitVersions = [&](HWND* versions) {
    return WaitUntil([&] {
      const std::vector<HWND> found = WindowsOf(app_.pid(), ids::kVersionsClass, true);
      *versions = found.empty() ? nullptr : found[0];
      return *versions != nullptr;
    }, 5000);
  };
  // Opened by a double-click (its second click alone: a posted first click
  // would start the list's own wait for a drag), closed by "Close".
  PostMessageW(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(List(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  HWND versions = nullptr;
  ASSERT_TRUE(waitVersions(&versions)) << "no versions list after a double-click";
  EXPECT_FALSE(IsWindowEnabled(window_)) << "the restore window waits for the list";
  PostMessageW(FindControl(versions, ids::kVersionsClose), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return WindowsOf(app_.pid(), ids::kVersionsClass, true).empty(); }, 3000));
  EXPECT_TRUE(IsWindowEnabled(window_));

  // By Enter on the line.
  ClickAt(List(), x, y);
  PostMessageW(List(), WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(List(), WM_KEYUP, VK_RETURN, 0);
  ASSERT_TRUE(waitVersions(&versions)) << "no versions list after Enter";
  PostMessageW(versions, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return WindowsOf(app_.pid(), ids::kVersionsClass, true).empty(); }, 3000));

  // And by "Versions..." for the line selected.
  ClickAt(List(), x, y);
  PostMessageW(Control(ids::kRestoreVersions), BM_CLICK, 0, 0);
  ASSERT_TRUE(waitVersions(&versions)) << "no versions list from the button";
  EXPECT_EQ(WindowText(FindControl(versions, ids::kVersionsSource)), kCopies[1].source);
  HWND rows = FindControl(versions, ids::kVersionsList);
  EXPECT_EQ(ListBoxItems(rows), (std::vector<std::string>{"As it was until 2026-12-15 14:05, 24 bytes",
                                                          "The current copy, last copied 2026-12-15 14:05, 10 bytes"}));
  EXPECT_EQ(SendMessageW(rows, LB_GETCURSEL, 0, 0), 1) << "the current copy at first";
  ExpectVersionsAtTheDisplaysDpi(versions);
  SendMessageW(rows, LB_SETCURSEL, 0, 0);
  PostMessageW(FindControl(versions, ids::kVersionsRestore), BM_CLICK, 0, 0);

  ASSERT_TRUE(WaitUntil([&] { return !Text(ids::kRestoreSummary).empty(); }, kListTimeoutMs)) << "no summary";
  EXPECT_EQ(Text(ids::kRestoreSummary), "Restored 1 files, 0 skipped, 0 failed");
  EXPECT_TRUE(IsWindowEnabled(window_));
  EXPECT_TRUE(WindowsOf(app_.pid(), ids::kVersionsClass, true).empty());
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes("C:\\e2e\\into\\C\\e2e\\src\\a\\notes.txt", &bytes));
  EXPECT_EQ(bytes, "notes of a, as they were");
  std::string log;
  ASSERT_TRUE(ReadFileBytes(WindowsDir() + "Restore Vuvuver.txt", &log));
  EXPECT_NE(log.find("notes.txt\tRestored to C:\\e2e\\into\\C\\e2e\\src\\a\\notes.txt from "
                     "Versions Vuvuver\\2026-12-15 14.05\\notes.txt\r\n"),
            std::string::npos)
      << log;
  EXPECT_TRUE(NoBox(300));
}

// "As it was on:" a year back, the year field worked with the keyboard: a
// line first copied later had no copy then, a line with a version is judged
// against it; a year on again, every line is judged against its current copy.
TEST_F(RestoreWindowTest, TheAsItWasOnBoxJudgesTheStatesAgainstTheCopiesOfThen) {
  ASSERT_NO_FATAL_FAILURE(OpenOverABackupWithAVersion());
  const int a = RowOf(kCopies[1].source), b = RowOf(kCopies[0].source);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_TRUE(WaitUntil([&] { return ListViewText(List(), b, 3) == "Missing at the source"; }, kListTimeoutMs))
      << ListViewText(List(), b, 3);
  EXPECT_EQ(ListViewText(List(), a, 3), "Missing at the source");

  HWND box = Control(ids::kRestoreAsOf);
  RECT r{};
  GetClientRect(box, &r);
  ClickAt(box, scale::Pixels(8, 96), (r.bottom - r.top) / 2);  // on the year
  const auto key = [&](WPARAM k) {
    PostMessageW(box, WM_KEYDOWN, k, 0);
    PostMessageW(box, WM_KEYUP, k, 0);
  };
  key(VK_DOWN);
  EXPECT_TRUE(WaitUntil([&] { return ListViewText(List(), b, 3) == "No copy then"; }, 3000))
      << "\"" << ListViewText(List(), b, 3) << "\", the box says " << WindowText(box);
  // The line with a version: its version, the source missing all the same.
  EXPECT_EQ(ListViewText(List(), a, 3), "Missing at the source");
  key(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return ListViewText(List(), b, 3) == "Missing at the source"; }, 3000))
      << ListViewText(List(), b, 3);
  EXPECT_TRUE(NoBox(300));
}

// One long job at a time: "&Backup Now" pressed while a restore puts files
// back is refused, and the restore goes on to its end.
TEST_F(RestoreWindowTest, ABackupByHandIsRefusedWhileARestoreRuns) {
  // Enough lines that the restore still runs when the click comes.
  constexpr int kLines = 400;
  std::vector<std::pair<std::string, std::string>> lines;
  std::map<std::string, std::string> files;
  for (int i = 0; i < kLines; ++i) {
    const std::string name = "file" + std::to_string(i) + ".txt";
    lines.emplace_back(name, "C:\\e2e\\src\\" + name);
    files[name] = "copy of " + name;
  }
  files["Index Vuvuver.txt"] = IndexOf(lines);
  ASSERT_TRUE(MakeTree(kBackup, files));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_TRUE(app_.SelectTab(kTabWhere));
  app_.Click(ids::kRestoreFiles);
  ASSERT_TRUE(WaitRestoreWindow());
  PostMessageW(Control(ids::kRestoreSelectAll), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Control(ids::kRestoreStart)) != FALSE; }, 3000));
  PostMessageW(Control(ids::kRestoreStart), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Control(ids::kRestoreCancel)) != FALSE; }, 5000))
      << "the restore did not start";
  app_.Click(ids::kCommand6);
  EXPECT_TRUE(AnswerBox("A restore is running; back up when it has finished.", IDOK));
  ASSERT_TRUE(WaitUntil([&] { return !Text(ids::kRestoreSummary).empty(); }, 60000)) << "no summary";
  EXPECT_EQ(Text(ids::kRestoreSummary), "Restored 400 files, 0 skipped, 0 failed");
  EXPECT_EQ(FilesIn("C:\\e2e\\src").size(), static_cast<size_t>(kLines));
  EXPECT_TRUE(NoBox(500)) << "no backup was asked for";
}

TEST_F(RestoreWindowTest, ARestoreIsRefusedWhileABackupRuns) {
  ASSERT_NO_FATAL_FAILURE(MakeBackup());
  // Enough to back up that the backup still runs when the click comes.
  std::map<std::string, std::string> many;
  for (int i = 0; i < 1500; ++i) many["big\\f" + std::to_string(i) + ".bin"] = std::string(32 * 1024, 'x');
  ASSERT_TRUE(MakeTree(kRoot, many));
  StoredJob job;
  job.dir = kBackup;
  job.log_save = "False";
  job.entries = {"C:\\e2e\\big\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_TRUE(app_.SelectTab(kTabWhere));
  app_.Click(ids::kRestoreFiles);
  ASSERT_TRUE(WaitRestoreWindow());
  PostMessageW(Control(ids::kRestoreSelectAll), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Control(ids::kRestoreStart)) != FALSE; }, 3000));

  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox("This will effectuate the backup now!\n\nConfirm?", IDYES));
  ASSERT_TRUE(WaitUntil([&] { return app_.Caption() == "Doing the backup..."; }, 20000))
      << "the backup did not start copying: " << app_.Caption();
  PostMessageW(Control(ids::kRestoreStart), BM_CLICK, 0, 0);
  EXPECT_TRUE(AnswerBox("A backup is running; restore when it has finished.", IDOK));
  ASSERT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 120000)) << "the backup did not end";
  EXPECT_EQ(app_.Text(ids::Label(14)).rfind("Copied 1500 files, ", 0), 0u) << app_.Text(ids::Label(14));
  for (const Copy& c : kCopies) EXPECT_FALSE(FileExists(c.source)) << c.source << " was restored all the same";
  EXPECT_TRUE(Text(ids::kRestoreSummary).empty()) << Text(ids::kRestoreSummary);
  EXPECT_TRUE(NoBox(500));
}

// The restore waits on its question about a full disk (the small drive the
// test run mounts) while the schedule's start time comes: the scheduled run
// waits, and runs as soon as the restore has ended.
TEST_F(RestoreWindowTest, AScheduledRunWaitsForARestoreAndThenRuns) {
  const char* full = std::getenv("PELVAR_FULL_DRIVE");
  if (!full || !*full) GTEST_SKIP() << "PELVAR_FULL_DRIVE names no small drive to fill";
  if (GetDriveTypeA((std::string(full) + "\\").c_str()) == DRIVE_NO_ROOT_DIR)
    GTEST_SKIP() << full << " is no drive of this prefix";
  ASSERT_TRUE(MakeTree(kBackup, {{"big.bin", std::string(600 * 1024, 'b')},
                                 {"Index Vuvuver.txt", IndexOf({{"big.bin", "C:\\e2e\\src\\big.bin"}})}}));
  ASSERT_TRUE(MakeTree(kRoot, {{"sched\\s.txt", "scheduled"}}));
  int seconds = 0;
  std::string at = LocalHhMm(1, &seconds);
  if (seconds >= 45) at = LocalHhMm(2);  // time to open the restore first
  if (at == "00:00") at = "00:01";       // midnight means unset
  StoredJob job;
  job.dir = kBackup;
  job.always_at = at;
  job.log_save = "False";
  job.entries = {"C:\\e2e\\sched\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_TRUE(app_.SelectTab(kTabWhere));
  app_.Click(ids::kRestoreFiles);
  ASSERT_TRUE(WaitRestoreWindow());
  const std::wstring into = std::wstring(full, full + std::strlen(full)) + L"\\restored";
  SendMessageW(Control(ids::kRestoreInto), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(into.c_str()));
  PostMessageW(Control(ids::kRestoreIntoFolder), BM_CLICK, 0, 0);
  PostMessageW(Control(ids::kRestoreSelectAll), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Control(ids::kRestoreStart)) != FALSE; }, 3000))
      << Text(ids::kRestoreCount) << ", into " << Text(ids::kRestoreInto) << ", says " << Text(ids::kRestoreMessage);
  PostMessageW(Control(ids::kRestoreStart), BM_CLICK, 0, 0);
  MessageBoxInfo question;
  ASSERT_TRUE(app_.WaitBox(&question, 20000)) << "no question from the restore";
  EXPECT_EQ(question.text.rfind("The disk is full: ", 0), 0u) << question.text;

  // The start time comes and goes, and the 59 s timer ticked in its minute: the run waits.
  ASSERT_TRUE(WaitUntil([&] { return LocalHhMm(0) > at; }, 190000)) << "the start time " << at << " did not pass";
  Pause(2000);
  EXPECT_FALSE(FileExists(std::string(kBackup) + "\\s.txt")) << "the scheduled run did not wait";
  EXPECT_NE(app_.Caption(), "Doing the backup...");

  App::Answer(question, question.has_no ? IDNO : IDOK);
  EXPECT_TRUE(WaitUntil([&] { return FileExists(std::string(kBackup) + "\\s.txt"); }, 30000))
      << "the scheduled run did not run once the restore ended";
  EXPECT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 10000)) << app_.Caption();
  EXPECT_EQ(Text(ids::kRestoreSummary).rfind("Restored 0 files, 0 skipped, 1 failed", 0), 0u)
      << Text(ids::kRestoreSummary);
}

TEST_F(RestoreWindowTest, AFolderWithoutAnIndexSaysSoAndRestoresNothing) {
  ASSERT_TRUE(MakeTree(kBackup, {{"notes.txt", "a copy without its index"}}));
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000));
  ASSERT_TRUE(ChooseFromTrayMenu(kTrayRestoreFiles));
  ASSERT_TRUE(WaitRestoreWindow());
  EXPECT_EQ(Text(ids::kRestoreMessage).rfind("This folder holds no index of a backup: ", 0), 0u)
      << Text(ids::kRestoreMessage);
  EXPECT_EQ(ListViewRows(List()), 0);
  EXPECT_FALSE(IsWindowEnabled(Control(ids::kRestoreStart)));
  EXPECT_EQ(FilesIn(kBackup), std::vector<std::string>{"notes.txt"});
}

}  // namespace
}  // namespace pelvar::e2e
