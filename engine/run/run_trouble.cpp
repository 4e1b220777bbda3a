/*
 * Picks the one balloon text that fits a run's trouble. The cases are tried in order: destination
 * away, any other stop, then skipped files. The first that applies is the only one told, so a
 * stopped run's skipped files go unmentioned.
 */
#include "engine/run/run_trouble.h"

namespace pelvar {

namespace {

// Why a source could not be read: 70 is a file another program holds
// without sharing it (or a part of it locked).
std::string Why(const NumberedError& error) {
  if (error.Number() == kPermissionDenied) return "in use by another program";
  return ErrorText(error);
}

}  // namespace

std::string TroubleText(const RunTrouble& trouble, const std::string& time, const std::string& destination) {
  const std::string backup = "The backup of " + time;
  // Must come before the general stop below, since an absent destination is a stop too.
  if (trouble.DestinationAway())
    return backup + " did not run: the destination " + destination +
           " is not available. It will run as soon as it is back.";
  if (trouble.stop) {
    const std::string error = ErrorText(*trouble.stop);
    // Only a refusing destination is named; other stops give just the error.
    if (trouble.stopTrouble == Trouble::kDestinationRefuses)
      return backup + " stopped: the destination " + destination + " could not be written (" + error +
             "). The log tells more.";
    return backup + " stopped (" + error + "). The log tells more.";
  }
  if (trouble.skipped.empty()) return "";
  const SkippedFile& first = trouble.skipped.front();
  if (trouble.skipped.size() == 1)
    return backup + " did not copy 1 file (" + first.source + ", " + Why(first.error) + "). The log lists it.";
  // With three files skipped it gives the count 3 but the path and reason of the first alone,
  // which keeps the text short.
  return backup + " did not copy " + std::to_string(trouble.skipped.size()) + " files (the first: " + first.source +
         ", " + Why(first.error) + "). The log lists them.";
}

}  // namespace pelvar
