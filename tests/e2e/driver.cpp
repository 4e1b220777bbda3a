/*
 * Drives a program in another process from outside, as a user would, and reads back what its
 * windows show. A process is started or attached to first; its id then finds top-level windows by
 * class, and the main window leads to the controls by id. Input is posted and returns before the
 * program has handled it, while questions are sent with a time limit, so results are polled for
 * with WaitUntil. Methods that touch controls, the tray or commands need the main window, which
 * WaitMainWindow or Attach stores. The two program paths are shared by the whole test process.
 */
#include "tests/e2e/driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/win32/utf16_win32.h"
#include "ui/win32/control_ids.h"

namespace pelvar::e2e {
namespace {

std::string g_app_path;
std::string g_shifted_clock_app_path;
// The limit for one message, not for a whole operation: reading a list sends two messages per
// item.
constexpr UINT kQueryTimeoutMs = 5000;

// A query sent to another process; 0 when it does not answer in time.
LRESULT Query(HWND hwnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  DWORD_PTR result = 0;
  // A null window also gives 0, so callers can pass on the result of Control without a check.
  if (!hwnd || !SendMessageTimeoutA(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, kQueryTimeoutMs, &result))
    return 0;
  return static_cast<LRESULT>(result);
}

// Carries the wanted id in and the window out, since an enumeration callback gets a single LPARAM.
struct FindCtx {
  int id;
  HWND found;
};

BOOL CALLBACK FindChild(HWND hwnd, LPARAM lp) {
  auto* ctx = reinterpret_cast<FindCtx*>(lp);
  if (GetDlgCtrlID(hwnd) == ctx->id) {
    ctx->found = hwnd;
    // FALSE ends the enumeration, so the first child with the id wins.
    return FALSE;
  }
  return TRUE;
}

// The class name is borrowed and must outlive the enumeration that uses it.
struct TopCtx {
  DWORD pid;
  const char* cls;
  bool visible_only;
  std::vector<HWND> found;
};

BOOL CALLBACK FindTop(HWND hwnd, LPARAM lp) {
  auto* ctx = reinterpret_cast<TopCtx*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != ctx->pid) return TRUE;
  if (ctx->visible_only && !IsWindowVisible(hwnd)) return TRUE;
  if (ClassOf(hwnd) == ctx->cls) ctx->found.push_back(hwnd);
  // TRUE even after a match, so that all matching windows are collected.
  return TRUE;
}

std::string Lower(std::string s) {
  // The cast to unsigned char matters: tolower is undefined for the negative values that UTF-8
  // bytes can have as plain char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The directory name a directory-list item shows, whatever decoration it has:
// "C:\e2e", "[e2e]", "  e2e" and "e2e\" all name e2e.
std::string ItemName(std::string s) {
  while (!s.empty() && (s.back() == '\\' || s.back() == ']' || s.back() == ' ')) s.pop_back();
  // The trailing decoration had to go first: in "e2e\" the last backslash would otherwise leave an
  // empty name. "C:\e2e" is cut to "e2e" here, and "[e2e" loses its bracket below.
  size_t slash = s.find_last_of('\\');
  if (slash != std::string::npos) s = s.substr(slash + 1);
  size_t first = s.find_first_not_of(" [");
  return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

// "/opt/app.exe" becomes "Z:\opt\app.exe" and "C:/x" becomes "C:\x". An empty path stays empty,
// which Start relies on to report that none was given.
std::string WindowsPath(const std::string& path) {
  std::string p = path;
  if (!p.empty() && p[0] == '/') p = "Z:" + p;  // a Unix path as Wine sees it
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

void SetAppPath(const std::string& path) { g_app_path = WindowsPath(path); }

const std::string& AppPath() { return g_app_path; }

void SetShiftedClockAppPath(const std::string& path) { g_shifted_clock_app_path = WindowsPath(path); }

const std::string& ShiftedClockAppPath() { return g_shifted_clock_app_path; }

bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  // The unsigned difference of two tick counts stays right when the counter wraps round to 0.
  DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    // One last try after the deadline, for a condition that came true during the final sleep. Even
    // a timeout of 0 tests it. Time spent inside the condition counts, so a slow one can overrun
    // the limit.
    if (static_cast<int>(GetTickCount() - start) >= timeout_ms) return done();
    Sleep(50);
  }
}

void Pause(int ms) { Sleep(static_cast<DWORD>(ms)); }

std::string WindowText(HWND hwnd) {
  if (!hwnd) return std::string();
  // Wide, so that every name reads as it is spelt; UTF-8 as the program's own text.
  DWORD_PTR len = 0;
  // The messages are sent directly because GetWindowText does not fetch a control's text from
  // another process.
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kQueryTimeoutMs, &len)) return "";
  // Room for the terminator and one spare character; text that grows between the two messages is
  // cut to the buffer.
  std::wstring buf(static_cast<size_t>(len) + 2, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(&buf[0]), SMTO_ABORTIFHUNG,
                           kQueryTimeoutMs, &got))
    got = 0;
  // The count returned leaves out the terminator, so this trims the padding. A query that failed
  // leaves an empty string.
  buf.resize(std::min<size_t>(got, buf.size()));
  return Utf8(buf);
}

std::string ClassOf(HWND hwnd) {
  // Zeroed, so a window that has gone gives an empty class name, which matches no search.
  char buf[256] = {};
  GetClassNameA(hwnd, buf, sizeof buf);
  return buf;
}

std::vector<HWND> WindowsOf(DWORD pid, const char* cls, bool visible_only) {
  TopCtx ctx{pid, cls, visible_only, {}};
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&ctx));
  return ctx.found;
}

App::~App() {
  // A program that was attached to is left running. End comes before the handles are closed
  // because it waits on the process handle.
  if (owned_) End();
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
  if (pi_.hThread) CloseHandle(pi_.hThread);
}

bool App::Start(std::string* error) {
  if (g_app_path.empty()) {
    *error = "no path to PelvarBackup.exe was given (--app=PATH)";
    return false;
  }
  return Start(g_app_path, error);
}

bool App::Start(const std::string& path, std::string* error) { return Start(path, "", error); }

bool App::Start(const std::string& path, const std::string& arguments, std::string* error) {
  if (path.empty()) {
    *error = "no path to the program was given";
    return false;
  }
  STARTUPINFOA si{};
  si.cb = sizeof si;
  // The quotes keep a path with spaces as one argument: "C:\a b\p.exe" /check C:\x. The string is
  // built in a local because CreateProcess takes a writable command line.
  std::string cmd = "\"" + path + "\"";
  if (!arguments.empty()) cmd += " " + arguments;
  if (!CreateProcessA(path.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi_)) {
    *error = "CreateProcessA(" + path + ") failed with " + std::to_string(GetLastError());
    return false;
  }
  pid_ = pi_.dwProcessId;
  return true;
}

bool App::Attach(int timeout_ms) {
  // Cleared before the search, so even a failed attach means that the destructor ends nothing.
  owned_ = false;
  HWND w = nullptr;
  WaitUntil([&] { return (w = FindWindowA(ids::kFormClass, nullptr)) != nullptr; }, timeout_ms);
  if (!w) return false;
  DWORD tid = GetWindowThreadProcessId(w, &pid_);
  pi_.dwProcessId = pid_;
  pi_.dwThreadId = tid;
  // SYNCHRONIZE is what Running and WaitExit need to wait on the handle; the query right lets
  // ExitCode read the result.
  pi_.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid_);
  pi_.hThread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, tid);
  main_ = w;
  return true;
}

bool App::Running() const {
  // A wait of 0 ms just looks: a timeout means the process has not ended. Without a process the
  // answer is false.
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

bool App::WaitExit(int timeout_ms) {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, static_cast<DWORD>(timeout_ms)) ==
                             WAIT_OBJECT_0;
}

DWORD App::ExitCode() const {
  // Stays STILL_ACTIVE when there is no process, the same value a running one reports, so call
  // WaitExit first.
  DWORD code = STILL_ACTIVE;
  if (pi_.hProcess) GetExitCodeProcess(pi_.hProcess, &code);
  return code;
}

void App::Kill() {
  if (!Running()) return;
  TerminateProcess(pi_.hProcess, 1);
  // TerminateProcess returns before the process is gone, so its end is waited for.
  WaitForSingleObject(pi_.hProcess, 5000);
}

void App::End() {
  if (!Running()) return;
  // Boxes left open by a failed case are answered No or OK; the close question
  // Yes. The tray menu's Quit is asked again every few seconds.
  DWORD start = GetTickCount(), asked = 0;
  bool quit_asked = false;
  while (Running() && GetTickCount() - start < 20000) {
    // An open popup menu is closed first, as it holds the program in its own message loop.
    for (HWND menu : WindowsOf(pid_, "#32768", true)) PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    std::vector<MessageBoxInfo> boxes = Boxes();
    for (const MessageBoxInfo& box : boxes) {
      // A box without text is not answered in this round, but it still holds back the Quit below.
      if (box.text.empty()) continue;
      if (box.text.rfind("This will end the application.", 0) == 0) {
        Answer(box, IDYES);
        // The program's own close has run once its window is gone; Wine then
        // takes seconds more to tear the process down, which is not waited for.
        if (WaitUntil([&] { return !Running() || !IsWindow(main_); }, 10000)) {
          if (!WaitExit(300)) Kill();
          return;
        }
        continue;
      }
      std::fprintf(stderr, "[ending] message box \"%s\" answered %s\n", box.text.c_str(),
                   box.has_no ? "No" : "OK");
      Answer(box, box.has_no ? IDNO : IDOK);
    }
    // Quit is posted in rounds that found no box, and again once more than 4 seconds have passed.
    // If the main window was never found, no Quit is sent, and a program that does not end by
    // itself is terminated after the 20 seconds.
    if (main_ && boxes.empty() && (!quit_asked || GetTickCount() - asked > 4000)) {
      Command(ids::kMnuQuit);
      quit_asked = true;
      asked = GetTickCount();
    }
    Pause(100);
  }
  if (!Running()) return;
  std::fprintf(stderr, "[ending] the program did not end by Quit; terminated\n");
  Kill();
}

HWND App::WaitMainWindow(int timeout_ms) {
  WaitUntil(
      [&] {
        // Hidden windows count too, since the program may start in the tray.
        std::vector<HWND> w = WindowsOf(pid_, ids::kFormClass, false);
        main_ = w.empty() ? nullptr : w.front();
        // A program that has already ended stops the wait early; the result is then null unless
        // its window was still found.
        return main_ != nullptr || !Running();
      },
      timeout_ms);
  // The window exists; let start-up (load, first activation, minimize) settle.
  if (main_) WaitForInputIdle(pi_.hProcess, static_cast<DWORD>(timeout_ms));
  return main_;
}

bool App::MainVisible() const { return main_ && IsWindowVisible(main_); }

// Both conditions are needed: a window that is hidden but not minimized does not count as being in
// the tray.
bool App::InTray() const { return main_ && !IsWindowVisible(main_) && IsIconic(main_); }

std::string App::Caption() const { return WindowText(main_); }

HWND App::Control(int id) const { return FindControl(main_, id); }

HWND FindControl(HWND top, int id) {
  if (!top) return nullptr;
  FindCtx ctx{id, nullptr};
  // The enumeration also goes down into children of children, so controls nested in a container
  // are found.
  EnumChildWindows(top, FindChild, reinterpret_cast<LPARAM>(&ctx));
  return ctx.found;
}

void ClickAt(HWND window, int x, int y) {
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

std::string App::Text(int id) const { return WindowText(Control(id)); }

// A missing control or one that does not answer reads as not checked, and so does the third,
// grayed state.
bool App::Checked(int id) const { return Query(Control(id), BM_GETCHECK) == BST_CHECKED; }

bool App::ControlVisible(int id) const {
  HWND h = Control(id);
  return h && IsWindowVisible(h);
}

int App::CurrentTab() const {
  HWND tab = Control(ids::kSSTab1);
  // -2 tells a missing tab control from -1, the control's own answer when no tab is selected.
  if (!tab) return -2;
  return static_cast<int>(Query(tab, TCM_GETCURSEL));
}

std::vector<std::string> App::ListItems(int id) const { return ListBoxItems(Control(id)); }

std::vector<std::string> ListBoxItems(HWND h) {
  std::vector<std::string> items;
  if (!h) return items;
  LRESULT count = Query(h, LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    // Wide: Wine hands an ANSI LB_GETTEXT from another process back unconverted.
    DWORD_PTR len = 0;
    SendMessageTimeoutW(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, SMTO_ABORTIFHUNG,
                        kQueryTimeoutMs, &len);
    // LB_ERR is negative, for instance when the item has gone since the count. The item is still
    // added, as empty text, so that positions in the result stay equal to list indexes; ListFind
    // depends on that.
    if (static_cast<LRESULT>(len) < 0) len = 0;
    std::wstring wide(len + 2, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(h, LB_GETTEXT, static_cast<WPARAM>(i),
                             reinterpret_cast<LPARAM>(&wide[0]), SMTO_ABORTIFHUNG,
                             kQueryTimeoutMs, &got) ||
        static_cast<LRESULT>(got) < 0)
      got = 0;
    wide.resize(std::min<size_t>(got, wide.size()));
    items.push_back(Utf8(wide));
  }
  return items;
}

std::vector<int> App::ListSelection(int id) const {
  std::vector<int> sel;
  HWND h = Control(id);
  LRESULT count = Query(h, LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i)
    if (Query(h, LB_GETSEL, static_cast<WPARAM>(i)) > 0) sel.push_back(static_cast<int>(i));
  return sel;
}

int App::ListFind(int id, const std::string& name) const {
  std::vector<std::string> items = ListItems(id);
  // From the end: a directory list shows the open path first, its children after.
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
    if (Lower(ItemName(items[static_cast<size_t>(i)])) == Lower(name)) return i;
  return -1;
}

HWND App::FocusedWindow() const {
  GUITHREADINFO gti{};
  gti.cbSize = sizeof gti;
  // GetFocus sees just the caller's own thread, so the focus is read from the program's thread by
  // its id.
  if (!pi_.hThread || !GetGUIThreadInfo(pi_.dwThreadId, &gti)) return nullptr;
  return gti.hwndFocus;
}

// Posted, not sent: a click that opens a message box would otherwise block the test until the box
// is answered.
void App::Click(int id) const { PostMessageA(Control(id), BM_CLICK, 0, 0); }

void App::ClickAt(int id, int x, int y, WPARAM keys) const {
  HWND h = Control(id);
  // The extra keys, such as MK_CONTROL, go with both messages; the left button's own flag is
  // absent from the release.
  PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
  PostMessageA(h, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
}

void App::DoubleClickAt(int id, int x, int y) const {
  HWND h = Control(id);
  PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  // Windows delivers a double click as down, up, double click, up. Posting that sequence makes it
  // independent of the system's double-click time.
  PostMessageA(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void App::ClickInto(int id) const {
  RECT r{};
  GetClientRect(Control(id), &r);
  ClickAt(id, 1, (r.bottom - r.top) / 2);
}

void App::Type(int id, const std::string& chars) const {
  HWND h = Control(id);
  // Without the unsigned cast a byte above 127 would be sign-extended into a wrong character code.
  for (char c : chars) PostMessageA(h, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void App::Key(int id, int vk) const {
  HWND h = Control(id);
  UINT scan = MapVirtualKeyA(static_cast<UINT>(vk), 0);
  // The low word is the repeat count, and the scan code starts at bit 16. The release below also
  // sets bits 30 and 31: the key was down and is now going up.
  PostMessageA(h, WM_KEYDOWN, static_cast<WPARAM>(vk), 1 | (scan << 16));
  if (vk == VK_RETURN) PostMessageA(h, WM_CHAR, '\r', 1 | (scan << 16));
  PostMessageA(h, WM_KEYUP, static_cast<WPARAM>(vk), 1 | (scan << 16) | 0xC0000000u);
}

namespace {
// Client point of list item `index`, scrolled into view first.
POINT ListItemPoint(HWND list, int index) {
  LRESULT top = Query(list, LB_GETTOPINDEX);
  LRESULT height = Query(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(index));
  RECT r{};
  GetClientRect(list, &r);
  // No answer gives 0 and an error -1; the stand-by height also keeps the division below from
  // failing.
  if (height <= 0) height = 16;
  LRESULT rows = std::max<LRESULT>(1, (r.bottom - r.top) / height);
  if (index < top || index >= top + rows) {
    Query(list, LB_SETTOPINDEX, static_cast<WPARAM>(index));
    // Asked again because the list may stop scrolling at its last page. With 12 items of height 16
    // in a client area 100 high, 6 rows fit; asking for top index 10 gives 6, so y is (10 - 6) *
    // 16 + 8 = 72.
    top = Query(list, LB_GETTOPINDEX);
  }
  POINT p{std::min<LONG>(20, r.right / 2), static_cast<LONG>((index - top) * height + height / 2)};
  return p;
}
}  // namespace

void App::ClickListItem(int id, int index, WPARAM keys) const {
  POINT p = ListItemPoint(Control(id), index);
  ClickAt(id, p.x, p.y, keys);
}

void App::DoubleClickListItem(int id, int index) const {
  POINT p = ListItemPoint(Control(id), index);
  DoubleClickAt(id, p.x, p.y);
}

bool App::SelectTab(int tab, int timeout_ms) const {
  HWND h = Control(ids::kSSTab1);
  if (!h) return false;
  if (CurrentTab() == tab) return true;
  // The keyboard first, as a user on the tab strip: Left/Right move one tab and
  // raise the selection-change notifications the window listens to.
  for (int step = 0; step < 6 && CurrentTab() != tab; ++step) {
    int cur = CurrentTab();
    if (cur < 0) break;
    int vk = cur < tab ? VK_RIGHT : VK_LEFT;
    UINT scan = MapVirtualKeyA(static_cast<UINT>(vk), 0);
    PostMessageA(h, WM_KEYDOWN, static_cast<WPARAM>(vk), 1 | (scan << 16));
    PostMessageA(h, WM_KEYUP, static_cast<WPARAM>(vk), 1 | (scan << 16) | 0xC0000000u);
    // Each key press may take a quarter of the timeout, and the next waits for its effect. From
    // tab 0 to tab 2 that is two presses of Right. A press that changes nothing leads on to the
    // clicks.
    if (!WaitUntil([&] { return CurrentTab() != cur; }, timeout_ms / 4)) break;
  }
  if (CurrentTab() == tab) return true;
  // Then clicks along the tab strip, left to right, until the wanted tab is current.
  RECT r{};
  GetClientRect(h, &r);
  // Tab widths are not known, so the strip is probed every 10 pixels, 8 pixels down, with up to
  // 150 ms for each click to take effect. These waits come on top of the caller's timeout.
  for (int x = 6; x < r.right && CurrentTab() != tab; x += 10) {
    int cur = CurrentTab();
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 8));
    PostMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x, 8));
    WaitUntil([&] { return CurrentTab() != cur; }, 150);
  }
  return WaitUntil([&] { return CurrentTab() == tab; }, 200);
}

bool App::OpenDirItem(int dir_list_id, const std::string& name) const {
  int index = -1;
  // Retried because the list may still be filling.
  if (!WaitUntil([&] { return (index = ListFind(dir_list_id, name)) >= 0; }, 3000)) return false;
  // Taken before the double click, or a quick change of the list would go unnoticed.
  std::vector<std::string> before = ListItems(dir_list_id);
  DoubleClickListItem(dir_list_id, index);
  // The list shows the opened directory's children once the path has changed.
  WaitUntil([&] { return ListItems(dir_list_id) != before; }, 3000);
  // True says that the item was found and double-clicked, not that the list changed.
  return true;
}

void App::Tray(int code) const {
  // Imitates the shell's notice from a tray icon: the mouse message goes in lParam and the icon's
  // id, here 0, in wParam.
  PostMessageA(main_, ids::kTrayCallbackMessage, 0, MAKELPARAM(code, 0));
}

void App::Command(int id) const {
  // A high word of 0 marks the command as coming from a menu.
  PostMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

std::vector<MessageBoxInfo> App::Boxes() const {
  std::vector<MessageBoxInfo> boxes;
  for (HWND h : WindowsOf(pid_, "#32770", true)) {
    MessageBoxInfo b;
    b.hwnd = h;
    b.caption = WindowText(h);
    // The message text is the child with id 0xFFFF. A dialog without one gets empty text, and
    // WaitBox passes over it.
    b.text = WindowText(GetDlgItem(h, 0xFFFF));
    b.has_yes = GetDlgItem(h, IDYES) != nullptr;
    b.has_no = GetDlgItem(h, IDNO) != nullptr;
    b.has_ok = GetDlgItem(h, IDOK) != nullptr;
    boxes.push_back(b);
  }
  return boxes;
}

bool App::WaitBox(MessageBoxInfo* box, int timeout_ms) const {
  return WaitUntil(
      [&] {
        std::vector<MessageBoxInfo> boxes = Boxes();
        for (const MessageBoxInfo& b : boxes)
          if (!b.text.empty()) {
            *box = b;
            return true;
          }
        return false;
      },
      timeout_ms);
}

bool App::NoBoxFor(int ms, MessageBoxInfo* unexpected) const {
  // Success takes the full time; a box that appears ends the wait at once and is stored in
  // `unexpected`.
  return !WaitBox(unexpected, ms);
}

void App::Answer(const MessageBoxInfo& box, int id) {
  // The same notice the button itself would send its dialog when clicked.
  PostMessageA(box.hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box.hwnd, id)));
  // Waits for the box to go, so that the next look at the open boxes does not find it again.
  WaitUntil([&] { return !IsWindow(box.hwnd) || !IsWindowVisible(box.hwnd); }, 3000);
}

bool App::AnswerBox(int id, MessageBoxInfo* box, int timeout_ms) const {
  if (!WaitBox(box, timeout_ms)) return false;
  Answer(*box, id);
  return true;
}

HWND App::PopupMenu() const {
  std::vector<HWND> menus = WindowsOf(pid_, "#32768", true);
  return menus.empty() ? nullptr : menus.front();
}

}  // namespace pelvar::e2e
