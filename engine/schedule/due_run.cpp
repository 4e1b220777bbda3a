#include "engine/schedule/due_run.h"

#include "engine/schedule/calendar_minute.h"

namespace pelvar {

void DueRun::Keep(const DateTime& occurrence, bool alwaysAt, const DateTime& tried) {
  occurrence_ = occurrence;
  alwaysAt_ = alwaysAt;
  tried_ = tried;
}

// A clock set back counts from the new time: the wait never grows without end.
bool DueRun::RetryNow(const DateTime& now) const {
  if (!occurrence_) return false;
  const long long since = MinuteNumber(now) - MinuteNumber(tried_);
  return since >= kRetryMinutes || since < 0;
}

}  // namespace pelvar
