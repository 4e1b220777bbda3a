/*
 * Shows the logical drives in a combo box and reports when the chosen one changes. Refresh fills
 * the list, and Drive and IndexOfLetter read the letters back from the item texts, so the control
 * itself is the only store of the drives. User choices arrive through OnCommand and program
 * choices through OnMessage; Sync compares the selected row with current_ to decide whether
 * onChange is due.
 */
#include "ui/win32/controls/drive_list_win32.h"

#include <cctype>
#include <vector>

#include "engine/base/numbered_error.h"
#include "platform/win32/utf16_win32.h"
#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

namespace {

char LowerLetter(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The volume label of a drive with a medium; false when there is none.
bool VolumeLabel(char letter, std::string* label) {
  wchar_t root[4] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
  wchar_t name[MAX_PATH + 1] = L"";
  // No "insert a disk" box for an empty drive.
  UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  BOOL ok = GetVolumeInformationW(root, name, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0);
  // The error mode belongs to the whole process, so it is put back before either return.
  SetErrorMode(old_mode);
  if (!ok) return false;
  if (label != nullptr) *label = Utf8(name);
  return true;
}

std::string ItemFor(char letter) {
  std::string text = {LowerLetter(letter), ':'};
  std::string label;
  // A drive without a medium or a label stays in the list as its bare letter and colon.
  if (VolumeLabel(letter, &label) && !label.empty()) {
    for (char& c : label) c = LowerLetter(c);
    text += " [" + label + "]";
  }
  return text;
}

}  // namespace

bool DriveAvailable(char letter) { return VolumeLabel(letter, nullptr); }

namespace {
// The drop-down part's room below the closed box, at 96 DPI.
constexpr int kDropDownRoom = 200;
}  // namespace

void DriveList::Place(int x, int y, int w, int h) { Move(x, y, w, h + Scaled(kDropDownRoom)); }

bool DriveList::Create(HWND parent, int id, int x, int y, int w, int h) {
  if (!CreateChild("COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, "",
                   parent, id, x, y, w, h + Scaled(kDropDownRoom))) {
    return false;
  }
  Refresh();
  int c = IndexOfLetter('c');
  // Sync returns at once while quiet_ is set, so choosing the starting drive does not fire
  // onChange.
  quiet_ = true;
  SendMessageA(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(c >= 0 ? c : 0), 0);
  quiet_ = false;
  // Read back from the control, not taken from `c`, so an empty list leaves -1 here.
  current_ = static_cast<int>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
  return true;
}

void DriveList::Refresh() {
  // Kept as a letter because row numbers shift: when "a:" goes from a, c, d, the row of "d:"
  // changes from 2 to 1.
  std::string keep = Drive();
  quiet_ = true;
  SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0);
  DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit 0 is drive A, so a mask of 12 lists "c:" and "d:".
    if ((drives & (1u << i)) == 0) continue;
    std::string item = ItemFor(static_cast<char>('a' + i));
    SendTextMessage(hwnd_, CB_ADDSTRING, 0, item);
  }
  int index = keep.empty() ? -1 : IndexOfLetter(keep[0]);
  // An index of -1 clears the selection, which happens when the kept drive has gone or none was
  // chosen.
  SendMessageA(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  current_ = index;
  quiet_ = false;
}

std::string DriveList::ItemText() const {
  int index = static_cast<int>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
  if (index < 0) return std::string();
  return ItemTextUtf8(hwnd_, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

std::string DriveList::Drive() const {
  std::string item = ItemText();
  if (item.size() < 2) return std::string();
  return item.substr(0, 2);
}

int DriveList::IndexOfLetter(char letter) const {
  int count = static_cast<int>(SendMessageA(hwnd_, CB_GETCOUNT, 0, 0));
  char wanted = LowerLetter(letter);
  for (int i = 0; i < count; ++i) {
    std::string item = ItemTextUtf8(hwnd_, CB_GETLBTEXTLEN, CB_GETLBTEXT, i);
    if (!item.empty() && LowerLetter(item[0]) == wanted) return i;
  }
  return -1;
}

void DriveList::SetDrive(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) {
    throw NumberedError(kInvalidCall);
  }
  char letter = LowerLetter(text[0]);
  int index = IndexOfLetter(letter);
  // Both tests come before the selection is touched. A listed drive can still fail the second one
  // when its medium is out.
  if (index < 0 || !DriveAvailable(letter)) throw NumberedError(kDeviceUnavailable);
  // current_ is left alone here: if it were updated too, Sync would see no difference and onChange
  // would not fire.
  SendMessageA(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DriveList::Sync() {
  int index = static_cast<int>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
  if (quiet_ || index == current_) return;
  // Stored before the callback, so a handler that changes the drive again is compared with the new
  // row, not the old one.
  current_ = index;
  Fire(onChange);
}

bool DriveList::OnCommand(int code) {
  if (code != CBN_SELCHANGE) return false;
  Sync();
  return true;
}

LRESULT DriveList::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (SyncAfterSetter(message, wparam, lparam, result)) return result;
  return Default(message, wparam, lparam);
}

}  // namespace pelvar::win32
