/*
 * Judges a line by checks in a fixed order: the copy's presence, the source's, their times, and
 * last their lengths.
 */
#include "engine/restore/line_state.h"

namespace pelvar {

namespace {
constexpr FileTime kSameWithin = 2 * 10000000ull;  // 2 s in 100-ns steps

bool AFile(const FileDetails* entry) { return entry && !(entry->attributes & kDirectory); }
}  // namespace

int CompareWriteTimes(FileTime a, FileTime b) {
  // Taking the smaller from the larger keeps the difference from going below zero; 19,999,999
  // steps apart is the same, 20,000,000 is not.
  if (a >= b) return a - b < kSameWithin ? 0 : 1;
  return b - a < kSameWithin ? 0 : -1;
}

LineState StateOf(const FileDetails* copy, const FileDetails* source) {
  if (!AFile(copy)) return LineState::kCopyMissing;
  if (!AFile(source)) return LineState::kMissingAtSource;
  const int c = CompareWriteTimes(source->lastWrite, copy->lastWrite);
  if (c > 0) return LineState::kNewerAtSource;
  if (c < 0) return LineState::kOlderAtSource;
  return source->length == copy->length ? LineState::kSame : LineState::kNewerAtSource;
}

}  // namespace pelvar
