// bench_restore_window.exe <workDir> [lines] [restore: 1/0]
// The restore window over a backup folder of `lines` copies (40,000 by
// default) and its index, as a user opens it: the time until the lines are
// shown and until their states are filled in, the memory the window holds
// per line, the longest time its events waited while it listed, while the
// user typed into the filter, and while it restored the 1,100 lines of
// eleven source folders into a folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/one_at_a_time.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/prompter_win32.h"
#include "platform/win32/utf16_win32.h"
#include "bench/bench_clock.h"
#include "ui/control_ids.h"
#include "ui/win32/restore_window_win32.h"

#include <commctrl.h>
#include <psapi.h>

namespace {

using namespace pelvar;

using bench::Now;

// What the process holds: Wine reports no private bytes, the working set it does.
std::size_t WorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

// The program's event pump, timing the stretches between two chances.
class TimingEvents : public RunView {
 public:
  void SetCaption(const std::string&) override {}
  void Repaint() override {}
  void ShowTab(int) override {}
  void SetProgressLabel(int, const std::string&) override {}
  void SetBusyPointer(bool) override {}
  void Minimize() override {}
  void LetPendingEventsRun() override {
    Mark();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!list) list = GetDlgItem(FindWindowW(Wide(ids::kRestoreClass).c_str(), nullptr), ids::kRestoreList);
    if (!shown && list && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0) shown = Now();
    last_ = Now();
  }
  void Start() { start_ = last_ = Now(), longest = 0; }
  void Mark() {
    const double now = Now();
    if (now - last_ > longest) longest = now - last_, longestFrom = last_ - start_;
  }

  HWND list = nullptr;
  double shown = 0, longest = 0;
  double longestFrom = 0;  // where the longest wait began, in seconds from Start

 private:
  double start_ = 0, last_ = 0;
};

void WriteSmall(const std::string& path, const std::string& text) {
  HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_restore_window <workDir> [lines] [restore: 1/0]\n");
    return 2;
  }
  std::string work = argv[1];
  if (work.back() != '\\') work += '\\';
  const int lines = argc > 2 ? std::atoi(argv[2]) : 40000;
  const bool restore = argc > 3 ? std::atoi(argv[3]) != 0 : true;
  setvbuf(stdout, nullptr, _IONBF, 0);
  INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&common);

  // The backup: every copy flat in one folder, their sources in 400 folders
  // of a disk that is gone (the case the restore is for).
  const std::string backup = work + "backup\\";
  CreateDirectoryW(WidePath(work).c_str(), nullptr);
  CreateDirectoryW(WidePath(backup).c_str(), nullptr);
  std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
  for (int i = 0; i < lines; ++i) {
    const std::string name = "file" + std::to_string(i) + ".txt";
    index += name + "\tD:\\Users\\me\\folder" + std::to_string(i % 400) + "\\" + name + "\t2026-12-15 14:05\r\n";
    if (GetFileAttributesW(WidePath(backup + name).c_str()) == INVALID_FILE_ATTRIBUTES)
      WriteSmall(backup + name, "copy " + name);
  }
  WriteSmall(backup + "Index Vuvuver.txt", index);
  index.clear();
  index.shrink_to_fit();

  ClockWin32 clock;
  FileSystemWin32 fs;
  PrompterWin32 prompter;
  TimingEvents events;
  OneAtATime oneAtATime;
  JobValues values;
  values.destinationDir = backup;
  values.dataDir = work;
  RestoreWindow window(GetModuleHandleW(nullptr),
                       RestoreWindowEngine{fs, clock, prompter, events, oneAtATime, values});

  const std::size_t before = WorkingSet();
  events.Start();
  const double opened = Now();
  window.Open();
  events.Mark();
  const double listed = Now();
  HWND hwnd = window.Handle();
  HWND list = GetDlgItem(hwnd, ids::kRestoreList);
  const std::size_t held = WorkingSet() - before;
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::printf("listing %d lines: shown after %.3f s, states filled in after %.3f s; longest wait %.1f ms\n",
              rows, events.shown ? events.shown - opened : -1.0, listed - opened, events.longest * 1000);
  std::printf("  (the longest wait began %.3f s after the window was asked for)\n", events.longestFrom);
  std::printf("memory held by the window: %.1f bytes per line (%zu bytes)\n",
              static_cast<double>(held) / std::max(rows, 1), held);

  // Closed and opened again: the window is there, the index read afresh.
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  events.Start();
  events.shown = 0;
  const double reopened = Now();
  window.Open();
  events.Mark();
  std::printf("opened again: shown after %.3f s, states filled in after %.3f s; longest wait %.1f ms\n",
              events.shown ? events.shown - reopened : -1.0, Now() - reopened, events.longest * 1000);
  std::printf("  (the longest wait began %.3f s after the window was asked for)\n", events.longestFrom);

  // Typing into the filter: each key is one handler, the list narrowed at once.
  HWND filter = GetDlgItem(hwnd, ids::kRestoreFilter);
  double longestKey = 0;
  for (const char* text : {"f", "o", "l", "d", "e", "r", "1", "2", "\\"}) {
    const double t = Now();
    SendMessageW(filter, WM_CHAR, static_cast<WPARAM>(text[0]), 1);
    longestKey = std::max(longestKey, Now() - t);
  }
  const int filtered = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < 9; ++i) {
    const double t = Now();
    SendMessageW(filter, WM_CHAR, '\b', 1);
    longestKey = std::max(longestKey, Now() - t);
  }
  std::printf("filter \"folder12\\\": %d rows; longest key %.1f ms (typing and taking back)\n", filtered,
              longestKey * 1000);
  // A sort by source path of every line: one click on the header.
  const double sortAt = Now();
  NMLISTVIEW click{};
  click.hdr.hwndFrom = list;
  click.hdr.idFrom = ids::kRestoreList;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iSubItem = 0;
  SendMessageW(hwnd, WM_NOTIFY, ids::kRestoreList, reinterpret_cast<LPARAM>(&click));
  std::printf("sort of %d lines by source path: %.1f ms\n", rows, (Now() - sortAt) * 1000);

  // A restore into a folder of the lines of eleven source folders: the
  // filter "folder12" and "Select all", as a user would.
  if (!restore) return 0;
  for (char c : std::string("folder12")) SendMessageW(filter, WM_CHAR, static_cast<WPARAM>(c), 1);
  SendMessageW(GetDlgItem(hwnd, ids::kRestoreSelectAll), BM_CLICK, 0, 0);
  SetWindowTextW(GetDlgItem(hwnd, ids::kRestoreInto), WidePath(work + "restored").c_str());
  SendMessageW(GetDlgItem(hwnd, ids::kRestoreIntoFolder), BM_CLICK, 0, 0);
  wchar_t count[64] = L"";
  GetWindowTextW(GetDlgItem(hwnd, ids::kRestoreCount), count, 64);
  std::printf("ticked: %s\n", Utf8(count).c_str());
  events.Start();
  const double restoreAt = Now();
  SendMessageW(GetDlgItem(hwnd, ids::kRestoreStart), BM_CLICK, 0, 0);
  events.Mark();
  wchar_t summary[256] = L"";
  GetWindowTextW(GetDlgItem(hwnd, ids::kRestoreSummary), summary, 256);
  std::printf("restore: %s in %.2f s; longest wait %.1f ms\n", Utf8(summary).c_str(), Now() - restoreAt,
              events.longest * 1000);
  return 0;
}
