/*
 * Shows the shell's folder dialog and turns the item chosen into a UTF-8 path, with the start
 * folder passed to the callback through lParam.
 */
#include "ui/win32/folder_picker_win32.h"

#include <shlobj.h>

#include "platform/win32/utf16_win32.h"

namespace pelvar {
namespace {

// Opens the picker at the folder it was given.
int CALLBACK OnPickerEvent(HWND picker, UINT message, LPARAM, LPARAM start) {
  // TRUE marks start as a path string rather than an item id list.
  if (message == BFFM_INITIALIZED && start) SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, start);
  return 0;
}

}  // namespace

std::string PickFolder(HWND owner, const std::string& title, const std::string& start) {
  const std::wstring wideTitle = Wide(title);
  const std::wstring wideStart = Wide(start);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &OnPickerEvent;
  info.lParam = reinterpret_cast<LPARAM>(wideStart.empty() ? nullptr : wideStart.c_str());
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return std::string();
  wchar_t path[MAX_PATH] = L"";
  const bool ok = SHGetPathFromIDListW(chosen, path) != FALSE;
  // The caller owns the list returned; path already holds its text.
  CoTaskMemFree(chosen);
  return ok ? Utf8(path) : std::string();
}

}  // namespace pelvar
