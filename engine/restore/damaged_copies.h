#pragma once
// After a restore: each copy it found damaged in the backup is marked in the
// catalog, so that the list tells "Damaged in the backup" for it.
#include "engine/restore/copy_chooser.h"
#include "engine/restore/restore_catalog.h"
#include "engine/restore/restore_run.h"

namespace pelvar {

// `copies` is the chooser the restore took (null: the current copies).
void MarkDamagedCopies(RestoreCatalog& catalog, const RestoreSummary& summary, const CopyChooser* copies);

}  // namespace pelvar
