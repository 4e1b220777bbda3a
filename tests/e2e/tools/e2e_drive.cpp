// e2e_drive COMMAND: drives a running PelvarBackup.exe for the screenshot and
// run scripts.
//   wait SECONDS  wait for the main window, show it when it sits in the tray
//   tab N         make tab N current
//   restore       open the restore window from the tray menu, let it list
//                 the job's destination, tick its first two lines and
//                 restore them where they came from
//   versions      open the restore window from the tray menu and the
//                 versions of the line of C:\Users\me\Documents\notes.txt
//   running       start "&Backup Now", answer its question, and wait until
//                 the Progress tab tells the time left (the run goes on)
// Each prints the window's screen rectangle as "WxH+X+Y" (for import -crop).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/e2e/driver.h"
#include "tests/e2e/list_view_remote.h"
#include "ui/win32/control_ids.h"

using namespace pelvar::e2e;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: e2e_drive wait SECONDS | tab N | restore | versions | running\n");
    return 2;
  }
  App app;
  int seconds = (std::strcmp(argv[1], "wait") == 0 && argc > 2) ? std::atoi(argv[2]) : 20;
  if (!app.Attach(seconds * 1000)) {
    std::fprintf(stderr, "e2e_drive: no PelvarBackup window\n");
    return 1;
  }
  WaitForInputIdle(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, app.pid()), 10000);
  if (std::strcmp(argv[1], "wait") == 0) {
    Pause(1500);  // start-up minimizes a job that has settings
    if (!app.MainVisible()) app.Tray(514);
    if (!WaitUntil([&] { return app.MainVisible(); }, 5000)) {
      std::fprintf(stderr, "e2e_drive: the window does not show\n");
      return 1;
    }
  } else if (std::strcmp(argv[1], "tab") == 0 && argc > 2) {
    int tab = std::atoi(argv[2]);
    if (!app.SelectTab(tab)) {
      std::fprintf(stderr, "e2e_drive: tab %d not reached (current %d)\n", tab, app.CurrentTab());
      return 1;
    }
  } else if (std::strcmp(argv[1], "restore") == 0) {
    app.Command(pelvar::ids::kMnuRestoreFiles);
    HWND window = nullptr;
    auto control = [&](int id) { return FindControl(window, id); };
    if (!WaitUntil([&] {
          std::vector<HWND> found = WindowsOf(app.pid(), pelvar::ids::kRestoreClass, true);
          window = found.empty() ? nullptr : found[0];
          return window && ListViewRows(control(pelvar::ids::kRestoreList)) > 0 &&
                 !ListViewText(control(pelvar::ids::kRestoreList), 0, 3).empty();
        }, 15000)) {
      std::fprintf(stderr, "e2e_drive: the restore window lists nothing\n");
      return 1;
    }
    HWND list = control(pelvar::ids::kRestoreList);
    for (int row : {0, 1}) {
      const RECT box = ListViewRowBox(list, row);
      ClickAt(list, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
      PostMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
      PostMessageW(list, WM_KEYUP, VK_SPACE, 0);
      Pause(200);
    }
    PostMessageW(control(pelvar::ids::kRestoreStart), BM_CLICK, 0, 0);
    if (!WaitUntil([&] { return !WindowText(control(pelvar::ids::kRestoreSummary)).empty(); }, 15000)) {
      std::fprintf(stderr, "e2e_drive: the restore gave no summary\n");
      return 1;
    }
    Pause(400);
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
    std::fflush(stdout);
    return 0;
  } else if (std::strcmp(argv[1], "versions") == 0) {
    app.Command(pelvar::ids::kMnuRestoreFiles);
    HWND window = nullptr;
    auto control = [&](int id) { return FindControl(window, id); };
    if (!WaitUntil([&] {
          std::vector<HWND> found = WindowsOf(app.pid(), pelvar::ids::kRestoreClass, true);
          window = found.empty() ? nullptr : found[0];
          return window && ListViewRows(control(pelvar::ids::kRestoreList)) > 0 &&
                 !ListViewText(control(pelvar::ids::kRestoreList), 0, 4).empty();
        }, 15000)) {
      std::fprintf(stderr, "e2e_drive: the restore window lists nothing\n");
      return 1;
    }
    HWND list = control(pelvar::ids::kRestoreList);
    int line = -1;
    for (int row = 0; row < ListViewRows(list); ++row)
      if (ListViewText(list, row, 0) == "C:\\Users\\me\\Documents\\notes.txt") line = row;
    if (line < 0) {
      std::fprintf(stderr, "e2e_drive: no line of notes.txt\n");
      return 1;
    }
    const RECT box = ListViewRowBox(list, line);
    ClickAt(list, box.left + (box.right - box.left) / 3, (box.top + box.bottom) / 2);
    Pause(200);
    PostMessageW(control(pelvar::ids::kRestoreVersions), BM_CLICK, 0, 0);
    HWND versions = nullptr;
    if (!WaitUntil([&] {
          std::vector<HWND> found = WindowsOf(app.pid(), pelvar::ids::kVersionsClass, true);
          versions = found.empty() ? nullptr : found[0];
          return versions != nullptr;
        }, 5000)) {
      std::fprintf(stderr, "e2e_drive: no versions window\n");
      return 1;
    }
    Pause(400);
    RECT r{};
    GetWindowRect(versions, &r);
    std::printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
    std::fflush(stdout);
    return 0;
  } else if (std::strcmp(argv[1], "running") == 0) {
    app.Click(pelvar::ids::kCommand6);
    MessageBoxInfo box;
    if (!app.AnswerBox(IDYES, &box)) {
      std::fprintf(stderr, "e2e_drive: no question before the run\n");
      return 1;
    }
    if (!WaitUntil([&] { return !app.Text(pelvar::ids::kRunTimeLeft).empty(); }, 60000)) {
      std::fprintf(stderr, "e2e_drive: no time left shown (caption %s)\n", app.Caption().c_str());
      return 1;
    }
  } else {
    std::fprintf(stderr, "e2e_drive: unknown command %s\n", argv[1]);
    return 2;
  }
  Pause(400);  // let it repaint
  RECT r{};
  GetWindowRect(app.main(), &r);
  std::printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
  std::fflush(stdout);
  return 0;
}
