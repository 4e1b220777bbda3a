#pragma once
// The job as the window holds it right now, for a scheduled run or a run by hand.
#include "engine/backup_job.h"
#include "engine/job_controls.h"
#include "engine/job_values.h"

namespace pelvar {

BackupJob LiveJob(JobControls& controls, const JobValues& values);

}  // namespace pelvar
