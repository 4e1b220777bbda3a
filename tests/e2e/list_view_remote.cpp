/*
 * Queries a list view in another process with window messages. Counts come back as the message's
 * result; text and row boxes take a round trip through a RemoteBlock, which is allocated, filled
 * with the request, named in the message and read back. SendMessageW returns only after the list
 * has answered, so the block can be read and then freed. Failures come back as empty values, not
 * as errors.
 */
#include "tests/e2e/list_view_remote.h"

#include <commctrl.h>

#include <vector>

namespace pelvar::e2e {
namespace {

// A block of the program's memory for one message.
class RemoteBlock {
 public:
  // If the process cannot be opened or the allocation fails, at_ stays null, so ask ok() before
  // using the block.
  RemoteBlock(HWND window, size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) at_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  }
  ~RemoteBlock() {
    // MEM_RELEASE requires a size of 0 and still needs the process handle, which is therefore
    // closed last.
    if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  bool ok() const { return at_ != nullptr; }
  // An address in the other process: pass it in messages, never dereference it here.
  char* at(size_t offset = 0) const { return at_ + offset; }
  bool Write(size_t offset, const void* data, size_t n) const {
    return WriteProcessMemory(process_, at_ + offset, data, n, nullptr) != FALSE;
  }
  bool Read(size_t offset, void* data, size_t n) const {
    return ReadProcessMemory(process_, at_ + offset, data, n, nullptr) != FALSE;
  }

 private:
  HANDLE process_ = nullptr;
  char* at_ = nullptr;
  size_t size_;
};

std::string Utf8Of(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // n includes the terminating zero, so 1 is an empty text and 0 a failure.
  if (n <= 1) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

}  // namespace

int ListViewRows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

int ListViewColumns(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string ListViewText(HWND list, int row, int column) {
  constexpr int kChars = 1024;
  // The record sits at offset 0 and the text buffer right behind it. LVITEMW holds pointers, so
  // both processes must have the same pointer size.
  const size_t textAt = sizeof(LVITEMW);
  RemoteBlock block(list, textAt + kChars * sizeof(wchar_t));
  if (!block.ok()) return std::string();
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(block.at(textAt));
  item.cchTextMax = kChars;
  const wchar_t empty = 0;
  block.Write(textAt, &empty, sizeof empty);
  block.Write(0, &item, sizeof item);
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.at()));
  // One element more than is read stays zero, so the text is terminated even if the buffer comes
  // back full.
  std::vector<wchar_t> text(kChars + 1, 0);
  block.Read(textAt, text.data(), kChars * sizeof(wchar_t));
  return Utf8Of(text.data());
}

RECT ListViewRowBox(HWND list, int row) {
  RemoteBlock block(list, sizeof(RECT));
  // LVM_GETITEMRECT takes the wanted part in `left` and overwrites it with the coordinate.
  RECT box{LVIR_BOUNDS, 0, 0, 0};
  if (!block.ok() || !block.Write(0, &box, sizeof box)) return RECT{};
  if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.at())))
    return RECT{};
  block.Read(0, &box, sizeof box);
  return box;
}

}  // namespace pelvar::e2e
