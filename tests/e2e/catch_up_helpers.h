#pragma once
// Times and balloons of the scheduled runs, as the cases that start them see
// them: the local clock moved by minutes, the regional and the record's
// forms of a time, and the text of a balloon on the tray icon.
#include <string>

#include "platform/win32/win32.h"

namespace pelvar::e2e {

// The local time `plus_minutes` from now.
SYSTEMTIME LocalNow(int plus_minutes);
// "<short time> on <short date>", as the program writes them.
std::string RegionalTimeAndDate(const SYSTEMTIME& st);
// "07:30".
std::string HhMm(const SYSTEMTIME& st);
// The record's own form, "2026-12-16 07:30".
std::string RecordStamp(const SYSTEMTIME& st);
// The text of a balloon on the desktop that begins with `start`; empty when there is none.
std::string BalloonText(const std::string& start);

}  // namespace pelvar::e2e
