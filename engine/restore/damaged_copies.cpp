/*
 * Picks out the failures whose reason text says damaged and marks each under the catalog's own
 * key: an empty path for the current copy, the version's path otherwise.
 */
#include "engine/restore/damaged_copies.h"

#include "engine/restore/restore_texts.h"

namespace pelvar {

void MarkDamagedCopies(RestoreCatalog& catalog, const RestoreSummary& summary, const CopyChooser* copies) {
  for (const RestoreOutcome& outcome : summary.notRestored) {
    if (!restore_text::SaysDamaged(outcome.why)) continue;
    const ChosenCopy copy = copies ? copies->Chosen(outcome.line) : ChosenCopy();
    catalog.MarkDamaged(outcome.line, copy.kind == ChosenCopy::Kind::kVersion ? copy.path : std::string());
  }
}

}  // namespace pelvar
