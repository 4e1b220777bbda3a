// hold_open.exe PATH: another program holding PATH open without sharing it
// (a mail store, a database), until it is ended. Under one wineserver every
// other open of the file then fails with a sharing violation, as on Windows.
#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HANDLE h = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  Sleep(INFINITE);
  return 0;
}
