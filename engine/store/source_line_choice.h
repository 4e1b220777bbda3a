#pragma once
// Which line of an index holds a source that two lines list (an index edited
// by hand): the line copied last; of lines copied in the same minute, the
// first by backup name as the file system compares names. The backup names
// the source by that line and a restore takes that line, so the choice stays
// where it is when the index is written again in another order.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/backup_index.h"

namespace pelvar {

// The hash of a folded text by which names and sources are looked up.
std::uint32_t FoldedHash(std::string_view folded);

// The lines of `index` that hold their sources, one per source (the sources
// compared folded by `fold`, the lines' own sources as the index keeps
// them): pairs of the folded source's hash and the line, sorted.
using FoldText = std::function<std::string(const std::string&)>;
std::vector<std::pair<std::uint32_t, std::uint32_t>> LinesHoldingSources(
    const BackupIndex& index, const FoldText& fold, const std::function<void()>& pulse = nullptr);

}  // namespace pelvar
