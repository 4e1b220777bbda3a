/*
 * Holds the schedule record in memory and mirrors it to a small profile file. Load fills the
 * members and fixes the folder; until then the setters change memory only. Each setter that finds
 * a change calls Store, which writes all the values to a fresh file and then swaps it in for the
 * old one.
 */
#include "engine/schedule/schedule_record.h"

#include "engine/schedule/calendar_minute.h"
#include "engine/base/numbered_error.h"
#include "engine/job/profile_encoding.h"

namespace pelvar {

namespace {
// [Schedule] Occurrence=2026-12-16 07:30, [Last run] Summary=Copied ...
constexpr const char* kScheduleSection = "Schedule";
constexpr const char* kOccurrenceKey = "Occurrence";
constexpr const char* kLastRunSection = "Last run";
constexpr const char* kSummaryKey = "Summary";
constexpr const char* kTroubleKey = "Trouble";
}  // namespace

void ScheduleRecord::Load(const std::string& dir) {
  dir_ = dir;
  // Cleared first, so a failed read leaves no values of an earlier Load.
  occurrence_.reset();
  summary_.clear();
  trouble_.clear();
  std::string path = dir_ + kScheduleRecordName;
  try {
    // Only the reading turns to the old place: `dir_` stays, so the next Store writes to the new
    // folder.
    if (folder_ && folder_->MovingIn() && fs_.List(path, ListFilter::kPlainFiles).empty())
      path = folder_->Source() + kScheduleRecordName;
    DateTime when;
    // A text that does not parse leaves the occurrence unset, while the summary and trouble are
    // still read.
    if (ParseMinuteText(profile_.Read(path, kScheduleSection, kOccurrenceKey), when)) occurrence_ = when;
    summary_ = profile_.Read(path, kLastRunSection, kSummaryKey);
    trouble_ = profile_.Read(path, kLastRunSection, kTroubleKey);
  } catch (const NumberedError&) {
    // Unreadable: as if there were none.
  }
}

void ScheduleRecord::SetOccurrence(const DateTime& when) {
  occurrence_ = when;
  Store();
}

void ScheduleRecord::SetSummary(const std::string& summary) {
  if (summary.empty() || summary == summary_) return;
  summary_ = summary;
  Store();
}

void ScheduleRecord::SetTrouble(const std::string& text) {
  if (text == trouble_) return;
  trouble_ = text;
  Store();
}

void ScheduleRecord::Store() {
  if (dir_.empty()) return;  // not loaded yet: nowhere to keep it
  const std::string path = dir_ + kScheduleRecordName;
  const std::string fresh = dir_ + kNewScheduleRecordName;
  auto discardFresh = [&] {
    try {
      fs_.Delete(fresh);
    } catch (const NumberedError&) {
    }
  };
  // A leftover of an interrupted write would mix into the new file.
  discardFresh();
  try {
    if (folder_) folder_->Make();
    if (!FitsCodePage(fs_, {summary_, trouble_})) StartUtf16Profile(fs_, fresh);
    const std::string when = occurrence_ ? MinuteText(*occurrence_) : "";
    // The fresh file starts without a trouble key, so an empty text needs no write to clear an old
    // one.
    if (!profile_.Write(fresh, kScheduleSection, kOccurrenceKey, when) ||
        !profile_.Write(fresh, kLastRunSection, kSummaryKey, summary_) ||
        (!trouble_.empty() && !profile_.Write(fresh, kLastRunSection, kTroubleKey, trouble_)))
      throw NumberedError(kPathFileAccess);
    // Reached only when every write succeeded; a failure before this leaves the old record in
    // place.
    fs_.Replace(fresh, path);
  } catch (const NumberedError&) {
    // The members keep their new values, and the next Store writes them all again.
    discardFresh();
    if (folder_) folder_->Refuses(DataFolder::Tell::kOnce);
  }
}

}  // namespace pelvar
