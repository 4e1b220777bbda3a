/*
 * Shows rows that the list view does not store. SetRows tells it only their number; when it
 * paints, it asks for texts and ticks through LVN_GETDISPINFOW, answered from cellText and ticked.
 * Clicks on check boxes and the space bar change nothing here but go to onToggle, so the owner
 * updates its data and calls Refresh to show it.
 */
#include "ui/win32/controls/virtual_list_view_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/utf16_win32.h"

namespace pelvar::win32 {

bool VirtualListView::Create(HWND parent, int id, int x, int y, int w, int h) {
  return Create(parent, id, x, y, w, h, {});
}

bool VirtualListView::Create(HWND parent, int id, int x, int y, int w, int h,
                             const std::vector<Column>& columns) {
  if (!CreateChild("SysListView32", WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                   WS_EX_CLIENTEDGE, "", parent, id, x, y, w, h))
    return false;
  // Kept unscaled, so that SizeColumns can work out the widths again for another DPI.
  columns_ = columns;
  SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  // The ticks come from the owner, as the texts do.
  SendMessageW(hwnd_, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    std::wstring title = Wide(columns_[i].title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = title.data();
    column.cx = Scaled(columns_[i].width);
    column.iSubItem = static_cast<int>(i);
    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  return true;
}

// Starts from the unscaled widths, so rounding does not add up over several DPI changes. Widths
// the user dragged are replaced.
void VirtualListView::SizeColumns() {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, i, Scaled(columns_[i].width));
}

void VirtualListView::OnDpiChanged() { SizeColumns(); }

void VirtualListView::SetRows(std::size_t rows) {
  // Keeps the scroll position where it can: the filter narrows as the user types.
  SendMessageW(hwnd_, LVM_SETITEMCOUNT, rows, LVSICF_NOSCROLL);
  // The count may be the same while the rows behind it are others.
  Refresh();
}

void VirtualListView::Refresh() { InvalidateRect(hwnd_, nullptr, FALSE); }

std::size_t VirtualListView::FocusedRow() const {
  LRESULT row = SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
  // A row selected by a click the list did not see as its own (no focus yet).
  if (row < 0) row = SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  // SIZE_MAX stands for no row; check for it before using the result as an index.
  return row < 0 ? SIZE_MAX : static_cast<std::size_t>(row);
}

bool VirtualListView::OnNotify(const NMHDR& header, LRESULT& result) {
  result = 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      // The answer is written into the notification itself, hence the cast from const.
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
      const std::size_t row = static_cast<std::size_t>(item.iItem);
      if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::wstring text = cellText ? Wide(cellText(row, item.iSubItem)) : std::wstring();
        // One place is left for the terminator: a buffer of 260 takes at most 259 characters, and
        // longer text is cut.
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(text.data(), n, item.pszText);
        item.pszText[n] = L'\0';
      }
      if (item.mask & LVIF_STATE) {
        // State image 1 is the empty box, 2 the ticked one.
        item.state = INDEXTOSTATEIMAGEMASK((ticked && ticked(row)) ? 2 : 1);
        item.stateMask = LVIS_STATEIMAGEMASK;
      }
      return true;
    }
    case NM_DBLCLK: {
      const int row = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
      // A double click below the last row arrives with row -1.
      if (onActivate && row >= 0) onActivate(static_cast<std::size_t>(row));
      return true;
    }
    case LVN_COLUMNCLICK:
      if (onColumnClick) onColumnClick(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
      return true;
    default:
      return false;
  }
}

// True when the point (client coordinates) lies on a row's check box: that
// row is ticked or unticked, and the list itself sees no click.
bool VirtualListView::OnCheckBoxAt(LPARAM point) {
  // Coordinates are signed 16-bit values: without the casts, -1 would become 65535.
  LVHITTESTINFO hit{};
  hit.pt.x = static_cast<short>(LOWORD(point));
  hit.pt.y = static_cast<short>(HIWORD(point));
  const LRESULT row = SendMessageW(hwnd_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (row < 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return false;
  if (onToggle) onToggle({static_cast<std::size_t>(row)});
  return true;
}

// Collects all selected rows first and reports them in one call. Each search starts after the row
// given: with 2 and 5 selected, row runs -1, 2, 5, -1.
void VirtualListView::ToggleSelected() {
  std::vector<std::size_t> rows;
  int row = -1;
  while ((row = static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0)
    rows.push_back(static_cast<std::size_t>(row));
  if (!rows.empty() && onToggle) onToggle(rows);
}

LRESULT VirtualListView::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a fast pair comes as this message, so it toggles again rather than
    // activating the row.
    case WM_LBUTTONDBLCLK:
      if (OnCheckBoxAt(lparam)) {
        // The list never sees this click, so it would not take the focus by itself.
        SetFocus(hwnd_);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wparam == VK_SPACE) {
        ToggleSelected();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == L' ') return 0;  // not a search for a row starting with a space
      break;
    default:
      break;
  }
  return Default(message, wparam, lparam);
}

}  // namespace pelvar::win32
