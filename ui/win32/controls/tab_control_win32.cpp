#include "ui/win32/controls/tab_control_win32.h"

#include <commctrl.h>

#include "platform/win32/utf16_win32.h"

namespace pelvar::win32 {

TabControl::TabControl() : SyncedControl(TCM_SETCURSEL) {}

bool TabControl::Create(HWND parent, int id, int x, int y, int w, int h) {
  // Clip siblings: the page controls lie over the tab control and must not be painted over.
  if (!CreateChild("SysTabControl32", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_FIXEDWIDTH |
                                       TCS_SINGLELINE | TCS_FOCUSONBUTTONDOWN,
                   0, "", parent, id, x, y, w, h)) {
    return false;
  }
  return true;
}

int TabControl::AddTab(const std::string& caption) {
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  std::wstring text = Wide(caption);
  item.pszText = &text[0];
  int index = static_cast<int>(
      SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(TabCount()), reinterpret_cast<LPARAM>(&item)));
  FitTabWidths();
  Sync();
  return index;
}

int TabControl::TabCount() const {
  return static_cast<int>(SendMessageA(hwnd_, TCM_GETITEMCOUNT, 0, 0));
}

void TabControl::FitTabWidths() {
  // All tabs in one row, sharing the control's width.
  int count = TabCount();
  if (count <= 0) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  // The row's height is measured once, in the font it was made with; once
  // fixed the control keeps it, so a new DPI scales it from there.
  if (rowHeight_ <= 0) {
    RECT first = {};
    SendMessageA(hwnd_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    rowHeight_ = first.bottom - first.top > 0 ? first.bottom - first.top : Scaled(20);
    rowHeightDpi_ = dpi_;
  }
  const int height = MulDiv(rowHeight_, dpi_, rowHeightDpi_);
  int width = (client.right - client.left - Scaled(4)) / count;
  SendMessageA(hwnd_, TCM_SETITEMSIZE, 0, MAKELPARAM(width, height));
}

void TabControl::AddPageControl(int tab_index, HWND control) {
  pages_.push_back(Page{tab_index, control, false});
  // Keep the tab control below its pages.
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(control, tab_index == CurrentTab() ? SW_SHOWNA : SW_HIDE);
}

void TabControl::ShowPageControl(HWND control, bool shown) {
  for (Page& page : pages_) {
    if (page.control != control) continue;
    page.held = !shown;
    ShowWindow(control, shown && page.tab == CurrentTab() ? SW_SHOWNA : SW_HIDE);
  }
}

int TabControl::CurrentTab() const {
  return static_cast<int>(SendMessageA(hwnd_, TCM_GETCURSEL, 0, 0));
}

void TabControl::SetCurrentTab(int index) {
  SendMessageA(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TabControl::ShowPages() {
  int current = CurrentTab();
  // Hide the old page before showing the new one; a hidden control that has
  // the focus gives it up, so the focus moves to the tab control.
  HWND focus = GetFocus();
  bool focus_hidden = false;
  for (const Page& page : pages_) {
    if (page.tab != current || page.held) {
      if (page.control == focus || IsChild(page.control, focus)) focus_hidden = true;
      ShowWindow(page.control, SW_HIDE);
    }
  }
  for (const Page& page : pages_) {
    if (page.tab == current && !page.held) ShowWindow(page.control, SW_SHOWNA);
  }
  if (focus_hidden) SetFocus(hwnd_);
}

// The page in the button face colour, which the page's controls paint
// behind themselves too (a themed tab control would fill it with another).
void TabControl::PaintPage() {
  RECT client;
  GetClientRect(hwnd_, &client);
  RECT tab = {};
  if (TabCount() > 0) SendMessageA(hwnd_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  const int border = Scaled(2);
  RECT page = {client.left + border, tab.bottom + border, client.right - border, client.bottom - border};
  if (page.right <= page.left || page.bottom <= page.top) return;
  HDC dc = GetDC(hwnd_);
  FillRect(dc, &page, GetSysColorBrush(COLOR_BTNFACE));
  ReleaseDC(hwnd_, dc);
}

void TabControl::Sync() {
  int current = CurrentTab();
  if (current == current_) return;
  current_ = current;
  ShowPages();
  Fire(onChange);
}

bool TabControl::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.code == TCN_SELCHANGE) {
    Sync();
    result = 0;
    return true;
  }
  return false;
}

LRESULT TabControl::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT synced = 0;
  if (SyncAfterSetter(message, wparam, lparam, synced)) return synced;
  switch (message) {
    case WM_PAINT: {
      LRESULT result = Default(message, wparam, lparam);
      PaintPage();
      return result;
    }
    case WM_SIZE: {
      LRESULT result = Default(message, wparam, lparam);
      FitTabWidths();
      return result;
    }
    default:
      return Default(message, wparam, lparam);
  }
}

}  // namespace pelvar::win32
