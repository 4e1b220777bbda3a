#pragma once
// How long a run has still to go, said as a person says it: "About 3
// minutes left", from the rate of the work so far. Nothing in the first
// seconds, while the rate says little yet.
#include <cstdint>
#include <string>

namespace pelvar {

// How far the work is: bytes by the listing's lengths, and files, each done
// of its total.
struct WorkDone {
  std::uint64_t bytesDone = 0;
  std::uint64_t bytesTotal = 0;
  std::uint64_t filesDone = 0;
  std::uint64_t filesTotal = 0;

  // 0 to 1: by bytes, or by files when the work has no bytes.
  double Fraction() const;
};

// The seconds the rate needs before it says anything.
inline constexpr std::uint64_t kTimeLeftAfterMs = 5000;

// "About N minutes left", "Less than a minute left", ...; empty before
// kTimeLeftAfterMs of work or while nothing is done yet.
std::string TimeLeftText(std::uint64_t elapsedMs, const WorkDone& work);

// `seconds` as said: "Less than a minute left" under one minute, then whole
// minutes up to ten, five minutes up to fifty, then hours.
std::string SayTimeLeft(std::uint64_t seconds);

}  // namespace pelvar
