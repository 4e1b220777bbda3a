#pragma once
// Reads a list view of another process. Its messages carry pointers, which
// the system does not carry across processes: the item record and the text
// buffer are made in the program's own memory and read back from there.
#include <string>

#include "platform/win32/win32.h"

namespace pelvar::e2e {

int ListViewRows(HWND list);
// The text of `row`'s cell in `column` (UTF-8); empty when there is none.
std::string ListViewText(HWND list, int row, int column);
// `row`'s box in the list's client coordinates (LVIR_BOUNDS); empty when not shown.
RECT ListViewRowBox(HWND list, int row);
// The number of columns (of the list's header).
int ListViewColumns(HWND list);

}  // namespace pelvar::e2e
