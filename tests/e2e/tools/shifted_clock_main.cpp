// PelvarBackupShiftedClock.exe: the program itself on a clock moved by a
// number of minutes that the end-to-end tests write into C:\e2e\clock.txt
// (read again at every look at the clock; no file means no shift). Only the
// tests build and start it; it lets them move the program's time forward
// while it runs, as a computer that slept does.
#include <fstream>
#include <string>

#include "app/module1_win32.h"
#include "engine/schedule/calendar_minute.h"
#include "platform/win32/clock_win32.h"

namespace {

class ShiftedClock : public pelvar::ClockWin32 {
 public:
  pelvar::DateTime Now() override {
    const pelvar::DateTime real = ClockWin32::Now();
    pelvar::DateTime shifted = pelvar::FromMinuteNumber(pelvar::MinuteNumber(real) + ShiftMinutes());
    shifted.second = real.second;
    return shifted;
  }

 private:
  static long long ShiftMinutes() {
    std::ifstream file("C:\\e2e\\clock.txt");
    long long minutes = 0;
    if (file >> minutes) return minutes;
    return 0;
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ShiftedClock clock;
  return pelvar::Main(instance, clock);
}
