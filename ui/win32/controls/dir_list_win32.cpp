/*
 * Shows a path as list box rows, ancestors first and subfolders after, with the full path as each
 * row's text and its indent and open state packed into the item data. SetPath resolves a path and
 * has Fill rebuild the rows from path_ and the disk. A double click or Enter leads through
 * OpenItem back to SetPath with the row's own text. The rows are owner-drawn: OnDrawItem unpacks
 * the item data and shortens the path to a name.
 */
#include "ui/win32/controls/dir_list_win32.h"

#include <algorithm>
#include <vector>

#include "engine/base/numbered_error.h"
#include "platform/win32/utf16_win32.h"
#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

namespace {

constexpr int kItemHeight = 16;
constexpr int kIndent = 8;

// Item data: the indent level and whether the folder is drawn open.
LPARAM ItemData(int level, bool open) { return static_cast<LPARAM>(level * 2 + (open ? 1 : 0)); }
// Level 3 drawn open is stored as 7; 7 / 2 gives back 3, and the low bit gives the open flag.
int ItemLevel(ULONG_PTR data) { return static_cast<int>(data / 2); }
bool ItemOpen(ULONG_PTR data) { return (data & 1) != 0; }

// A folder that cannot be searched gives an empty list, just like one without subfolders.
std::vector<std::string> Subdirectories(const std::string& path) {
  std::vector<std::wstring> wide;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(WidePath(JoinPath(path, "*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return {};
  do {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    wide.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // Sorted while still wide, since lstrcmpiW ignores case and follows the user's locale; the list
  // box itself does not sort.
  std::sort(wide.begin(), wide.end(), [](const std::wstring& a, const std::wstring& b) {
    return lstrcmpiW(a.c_str(), b.c_str()) < 0;
  });
  std::vector<std::string> names;
  for (const std::wstring& name : wide) names.push_back(Utf8(name));
  return names;
}

// A folder glyph, 16 x 12 at 96 DPI, at (x, y): a tab on the back, the body
// in front. `s` scales the glyph's design pixels to the list's DPI.
void DrawFolder(HDC dc, int x0, int y0, bool open, int dpi) {
  auto s = [dpi](int designed) { return scale::Pixels(designed, dpi); };
  auto x = [&](int designed) { return x0 + s(designed); };
  auto y = [&](int designed) { return y0 + s(designed); };
  HPEN pen = CreatePen(PS_SOLID, scale::Pixels(1, dpi), RGB(0, 0, 0));
  HBRUSH back = CreateSolidBrush(RGB(192, 160, 0));
  HBRUSH front = CreateSolidBrush(RGB(255, 224, 64));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, back);
  // Tab and back wall.
  POINT tab[] = {{x(0), y(2)}, {x(1), y(0)}, {x(6), y(0)}, {x(7), y(2)}, {x(14), y(2)},
                 {x(14), y(11)}, {x(0), y(11)}};
  Polygon(dc, tab, 7);
  SelectObject(dc, front);
  if (open) {
    // The front leans out to the right: an open folder.
    POINT body[] = {{x(0), y(11)}, {x(3), y(5)}, {x(16), y(5)}, {x(13), y(11)}};
    Polygon(dc, body, 4);
  } else {
    Rectangle(dc, x(0), y(4), x(15), y(12));
  }
  // The old brush and pen go back first, because a GDI object must not be deleted while it is
  // selected into a device context.
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(front);
  DeleteObject(back);
  DeleteObject(pen);
}

}  // namespace

bool DirList::Create(HWND parent, int id, int x, int y, int w, int h) {
  if (!CreateChild("LISTBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS |
                                  LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                   WS_EX_CLIENTEDGE, "", parent, id, x, y, w, h)) {
    return false;
  }
  // The height is set here because the list box asks for it with WM_MEASUREITEM during creation,
  // before the control is registered with its host.
  SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, Scaled(kItemHeight));
  return true;
}

void DirList::OnDpiChanged() {
  SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, Scaled(kItemHeight));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void DirList::SetPath(const std::string& path) {
  // This comes before any change of state, so an exception leaves both path_ and the rows as they
  // were.
  std::string resolved = ResolveDirectory(path, path_);
  bool changed = resolved != path_;
  path_ = resolved;
  // The rows are rebuilt even for an unchanged path, which re-reads the disk. They are complete
  // before onChange fires, so a callback can already use them.
  Fill();
  if (changed) Fire(onChange);
}

void DirList::Refresh() { Fill(); }

void DirList::Fill() {
  SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
  // Without a path there are no rows and CurrentIndex is -1; redrawing still has to be switched
  // back on before leaving.
  if (path_.empty()) {
    ancestors_ = 0;
    SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    return;
  }
  std::vector<std::string> chain = PathChain(path_);
  int level = 0;
  for (const std::string& ancestor : chain) {
    auto index = SendTextMessage(hwnd_, LB_ADDSTRING, 0, ancestor);
    // Ancestors take levels 0, 1, 2 and so on: for C:\Data\Sub the level ends at 3, which all the
    // subfolders then share.
    SendMessageA(hwnd_, LB_SETITEMDATA, static_cast<WPARAM>(index), ItemData(level++, true));
  }
  ancestors_ = chain.size();
  for (const std::string& name : Subdirectories(path_)) {
    std::string full = JoinPath(path_, name);
    auto index = SendTextMessage(hwnd_, LB_ADDSTRING, 0, full);
    SendMessageA(hwnd_, LB_SETITEMDATA, static_cast<WPARAM>(index), ItemData(level, false));
  }
  // CurrentIndex depends on ancestors_, so the count has to be set by now: three ancestors select
  // row 2.
  SendMessageA(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(CurrentIndex()), 0);
  SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void DirList::OpenItem(int index) {
  // With nothing selected LB_GETCURSEL returns -1, which stops here.
  if (index < 0 || index >= Count()) return;
  try {
    SetPath(ItemText(index));
  } catch (const NumberedError&) {
    // The directory went away meanwhile: show what is there now.
    Fill();
  }
}

bool DirList::OnCommand(int code) {
  if (code != LBN_DBLCLK) return false;
  OpenItem(static_cast<int>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0)));
  return true;
}

LRESULT DirList::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_KEYDOWN && wparam == VK_RETURN) {
    OpenItem(static_cast<int>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0)));
    return 0;
  }
  return Default(message, wparam, lparam);
}

bool DirList::OnDrawItem(const DRAWITEMSTRUCT& item) {
  // An item number of -1 means the list is empty and has no row to draw.
  if (item.itemID == static_cast<UINT>(-1)) return true;
  HDC dc = item.hDC;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  HBRUSH background = GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  FillRect(dc, &item.rcItem, background);
  int level = ItemLevel(item.itemData);
  int x = item.rcItem.left + Scaled(2) + level * Scaled(kIndent);
  // Centres the glyph vertically: at 96 DPI a 16 pixel row leaves 4 pixels around the 12 of the
  // folder, so it starts 2 down.
  int y = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - Scaled(12)) / 2;
  DrawFolder(dc, x, y, ItemOpen(item.itemData), dpi_);
  std::string name = LastName(ItemText(static_cast<int>(item.itemID)));
  if (level == 0 && name.size() >= 2) name = std::string(1, static_cast<char>(tolower(name[0]))) + ":\\";
  RECT text = item.rcItem;
  text.left = x + Scaled(20);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0)));
  DrawTextUtf8(dc, name, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old_font);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
  return true;
}

}  // namespace pelvar::win32
