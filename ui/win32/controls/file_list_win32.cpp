/*
 * Fills a sorted list box with the ordinary files of one directory. SetPath settles the directory
 * through ResolveDirectory and Refresh reads it from disk; the box holds bare names, so path_ is
 * needed to reach a file.
 */
#include "ui/win32/controls/file_list_win32.h"

#include "engine/base/numbered_error.h"
#include "ui/win32/controls/directory_path_win32.h"
#include "platform/win32/utf16_win32.h"
#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

bool FileList::Create(HWND parent, int id, int x, int y, int w, int h) {
  if (!CreateChild("LISTBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT |
                                  LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
                   WS_EX_CLIENTEDGE, "", parent, id, x, y, w, h)) {
    return false;
  }
  return true;
}

void FileList::SetPath(const std::string& path) {
  // The old path_ is the base, so ".." moves up one level; before the first success it is empty
  // and the text must name a drive. A throw leaves path_ as it was.
  path_ = ResolveDirectory(path, path_);
  Refresh();
}

void FileList::Refresh() {
  SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
  if (!path_.empty()) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(WidePath(JoinPath(path_, "*.*")).c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      constexpr DWORD kLeftOut =
          FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
      do {
        // In a do-while loop, continue still runs the condition, so the search moves on to the
        // next file.
        if ((data.dwFileAttributes & kLeftOut) != 0) continue;
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(data.cFileName));
      } while (FindNextFileW(find, &data));
      FindClose(find);
    }
  }
  SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

int FileList::ListIndex() const {
  if (Count() == 0) return -1;
  return static_cast<int>(SendMessageA(hwnd_, LB_GETCARETINDEX, 0, 0));
}

bool FileList::OnCommand(int code) {
  if (code == LBN_DBLCLK) {
    Fire(onDoubleClick);
    return true;
  }
  return false;
}

}  // namespace pelvar::win32
