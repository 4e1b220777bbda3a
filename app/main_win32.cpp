// PelvarBackup.exe: no command line, no other configuration.
#include "platform/win32/win32.h"
#include "app/module1_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return pelvar::Main(instance); }
