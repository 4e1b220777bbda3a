#pragma once
// A scheduled run that could not reach its destination stays due: it is
// tried again as soon as a drive arrives or a network drive connects, and
// otherwise quietly every 15 minutes, until it runs or the next start time
// comes, whose run then stands for both.
#include <optional>

#include "engine/base/platform.h"

namespace pelvar {

class DueRun {
 public:
  static constexpr int kRetryMinutes = 15;

  // The run of `occurrence` was tried at `tried` and did not reach its
  // destination. `alwaysAt`: the occurrence is one the record keeps.
  void Keep(const DateTime& occurrence, bool alwaysAt, const DateTime& tried);
  void Clear() { occurrence_.reset(); }

  bool Due() const { return occurrence_.has_value(); }
  const DateTime& Occurrence() const { return *occurrence_; }
  bool AlwaysAt() const { return alwaysAt_; }
  // At a tick: the quiet retry is due (15 minutes or more since the last try).
  bool RetryNow(const DateTime& now) const;

 private:
  std::optional<DateTime> occurrence_;
  bool alwaysAt_ = false;
  DateTime tried_;
};

}  // namespace pelvar
