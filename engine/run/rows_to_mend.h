#pragma once
// The rows a run copies whatever Incremental backup says: those whose copy a
// check found damaged or missing and that were not copied since. Their
// source's archive flag was cleared by the copy that went bad, so an
// incremental run would never write them again.
#include <vector>

#include "engine/run/indexed_names.h"

namespace pelvar {

// By row of the run's table: whether its copy is to be mended.
std::vector<bool> RowsToMend(const IndexedNames& named);

}  // namespace pelvar
