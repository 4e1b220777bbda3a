#include "engine/run/time_left.h"

namespace pelvar {

double WorkDone::Fraction() const {
  if (bytesTotal > 0) return bytesDone >= bytesTotal ? 1.0 : static_cast<double>(bytesDone) / bytesTotal;
  if (filesTotal > 0) return filesDone >= filesTotal ? 1.0 : static_cast<double>(filesDone) / filesTotal;
  return 0.0;
}

namespace {

std::string Minutes(std::uint64_t minutes) {
  return "About " + std::to_string(minutes) + (minutes == 1 ? " minute left" : " minutes left");
}

std::string Hours(std::uint64_t hours) {
  return "About " + std::to_string(hours) + (hours == 1 ? " hour left" : " hours left");
}

}  // namespace

std::string SayTimeLeft(std::uint64_t seconds) {
  if (seconds < 60) return "Less than a minute left";
  // Nearest whole minute, then nearest five: "About 7 minutes", "About 25 minutes".
  const std::uint64_t minutes = (seconds + 30) / 60;
  if (minutes <= 10) return Minutes(minutes);
  if (seconds < 50 * 60 + 150) return Minutes((seconds + 150) / 300 * 5);
  // Past fifty minutes a person counts hours; 1 1/2 hours is already "about 2".
  return Hours((seconds + 1800) / 3600);
}

std::string TimeLeftText(std::uint64_t elapsedMs, const WorkDone& work) {
  if (elapsedMs < kTimeLeftAfterMs) return "";
  const double done = work.Fraction();
  if (done <= 0.0) return "";
  // The rate so far holds for the rest.
  const double leftMs = static_cast<double>(elapsedMs) * (1.0 - done) / done;
  return SayTimeLeft(static_cast<std::uint64_t>(leftMs / 1000.0));
}

}  // namespace pelvar
