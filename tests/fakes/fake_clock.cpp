/*
 * A clock that moves only when it is called or paused, so that tests get the same times on every
 * run. The readings return the present value and then step it on, and the text formats share one
 * countdown of planned failures.
 */
#include "tests/fakes/fake_clock.h"

#include <cmath>
#include <cstdio>

#include "engine/base/numbered_error.h"

namespace pelvar::fakes {

DateTime FakeClock::Now() {
  DateTime result = now;
  if (minutesPerCall) {
    // Time wraps at midnight and the date stays: 23:50 with a step of 20 gives 1450 minutes, so
    // 00:10.
    int total = now.hour * 60 + now.minute + minutesPerCall;
    now.hour = (total / 60) % 24;
    now.minute = total % 60;
  }
  return result;
}

std::uint64_t FakeClock::Milliseconds() {
  std::uint64_t result = milliseconds;
  milliseconds += static_cast<std::uint64_t>(millisecondsPerCall);
  return result;
}

void FakeClock::Pause(int ms) {
  pauses.push_back(ms);
  if (ms > 0) milliseconds += static_cast<std::uint64_t>(ms);
}

void FakeClock::MaybeFailFormat() {
  // With 2 before failure and 1 failing, two calls pass and the third throws.
  if (failingFormats > 0 && formatsBeforeFailure-- <= 0) {
    --failingFormats;
    throw NumberedError(formatFailure);
  }
}

std::string FakeClock::ShortDate(const DateTime& w) {
  MaybeFailFormat();
  char b[32];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", w.month, w.day, w.year);
  return b;
}

std::string FakeClock::ShortTime(const DateTime& w) {
  MaybeFailFormat();
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d", w.hour, w.minute);
  return b;
}

std::string FakeClock::GeneralDate(const DateTime& w) {
  char b[16];
  std::snprintf(b, sizeof b, " %02d:%02d:%02d", w.hour, w.minute, w.second);
  return ShortDate(w) + b;
}

std::string FakeClock::StandardNumber(double value) {
  MaybeFailFormat();
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", value);
  std::string s = b;
  size_t dot = s.find('.');
  size_t start = (s[0] == '-') ? 1 : 0;
  // Works leftwards from the dot: 1234567.00 gets commas at 4 and then 1. The start keeps -123.00
  // from becoming -,123.00.
  for (long i = static_cast<long>(dot) - 3; i > static_cast<long>(start); i -= 3) s.insert(i, ",");
  return s;
}

}  // namespace pelvar::fakes
