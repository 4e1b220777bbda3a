// hold_open.exe PATH [writing]: another program holding PATH open, until it
// is ended. Without sharing it (a mail store, a database): under one
// wineserver every other open of the file then fails with a sharing
// violation, as on Windows. With "writing": open for writing and letting
// others read it, as a program that writes a log does.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const bool writing = argc == 3 && std::strcmp(argv[2], "writing") == 0;
  HANDLE h = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, writing ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING,
                         0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  Sleep(INFINITE);
  return 0;
}
