#pragma once
// The job as the window holds it right now, for a scheduled run or a run by hand.
#include "engine/job/backup_job.h"
#include "engine/job/job_values.h"
#include "engine/job/job_views.h"

namespace pelvar {

BackupJob LiveJob(const JobViews& views, const JobValues& values);

}  // namespace pelvar
