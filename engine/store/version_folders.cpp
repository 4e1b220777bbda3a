/*
 * Names a run's folder after its start and reads such names back into yyyymmddhhmm numbers, by
 * which folders are sorted. The listing keeps just the names that parse, so RunFolderName and
 * RunFolderMinute must keep the same form: a change to one alone would make folders vanish from
 * the list. The numbers sort in time order but cannot be subtracted to get an age;
 * MinutesSinceEpoch is for that.
 */
#include "engine/store/version_folders.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/numbered_error.h"

namespace pelvar {

namespace {

// Checks no bounds: the caller must have made sure that text holds at + count characters. A sign
// or a space counts as a failure.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Days from 1970-01-01 of a date of the Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so that a leap day comes last and shifts no later month:
  // 1970-03-01 gives doy 0, yoe 370 and doe 135139 in era 4, which comes to day 59.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::string RunFolderName(const DateTime& start) {
  char text[32];
  // A dot parts hour and minute because Windows allows no colon in a file name.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d.%02d", start.year, start.month, start.day, start.hour,
                start.minute);
  return text;
}

std::uint64_t RunFolderMinute(std::string_view name) {
  // yyyy-mm-dd hh.mm
  if (name.size() != 16 || name[4] != '-' || name[7] != '-' || name[10] != ' ' || name[13] != '.') return 0;
  int year, month, day, hour, minute;
  if (!Digits(name, 0, 4, year) || !Digits(name, 5, 2, month) || !Digits(name, 8, 2, day) ||
      !Digits(name, 11, 2, hour) || !Digits(name, 14, 2, minute))
    return 0;
  // The lowest year keeps a valid result above 0, the mark of a refused name.
  if (year < 1601 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59) return 0;
  return ((((static_cast<std::uint64_t>(year) * 100 + month) * 100 + day) * 100 + hour) * 100) + minute;
}

std::int64_t MinutesSinceEpoch(std::uint64_t minute) {
  const auto year = static_cast<std::int64_t>(minute / 100000000);
  const auto month = static_cast<unsigned>(minute / 1000000 % 100);
  const auto day = static_cast<unsigned>(minute / 10000 % 100);
  const auto hour = static_cast<std::int64_t>(minute / 100 % 100);
  return (DaysFromCivil(year, month, day) * 24 + hour) * 60 + static_cast<std::int64_t>(minute % 100);
}

bool InVersionsFolder(FileSystem& fs, const std::string& path, const std::string& destinationDir) {
  const std::string folded = fs.FoldCase(path);
  // The closing backslash keeps out a sibling whose name merely starts the same.
  const std::string versions = fs.FoldCase(destinationDir + kVersionsFolderName + "\\");
  return folded.compare(0, versions.size(), versions) == 0;
}

std::vector<RunFolder> ListRunFolders(FileSystem& fs, const std::string& destinationDir,
                                      const std::function<void()>& pulse) {
  const std::string versions = destinationDir + kVersionsFolderName;
  std::vector<RunFolder> folders;
  NameList names;
  try {
    names = fs.ListPatiently(versions + "\\*", ListFilter::kEverything, pulse);
  } catch (const NumberedError&) {
    // A failed listing looks like a destination without kept versions.
    return folders;
  }
  names.ForEach([&](std::string_view name) {
    if (const std::uint64_t minute = RunFolderMinute(name)) folders.push_back({std::string(name), minute});
  });
  // A file of a run folder's name is no folder: the deletion and the reader
  // find nothing in it, so it needs no look of its own.
  std::sort(folders.begin(), folders.end(),
            [](const RunFolder& a, const RunFolder& b) { return a.minute != b.minute ? a.minute < b.minute : a.name < b.name; });
  return folders;
}

}  // namespace pelvar
