#pragma once
// The copy loop's step for one row of the file table: the source's
// attributes read, the labels shown, the file copied fail-safe under its
// destination name, the archive flag cleared in an incremental run, and the
// copy logged and counted. A copy a check found damaged or missing is copied
// again in an incremental run too. A source gone since the table was built is warned
// about and logged, never copied or counted.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/run/destination_names.h"
#include "engine/run/numbered_names_notice.h"
#include "engine/run/replaced_copies.h"
#include "engine/run/run_context.h"

namespace pelvar {

class RowCopy {
 public:
  // Told of every row whose file was copied, as it lands: the hash of the
  // copy's bytes, and whether the copy it replaced was kept as a version.
  using Copied = std::function<void(std::int64_t row, const CopyHash& hash, bool keptOld)>;
  RowCopy(RunContext& run, ReplacedCopies& copier, Copied copied = nullptr)
      : run_(run), copier_(copier), copied_(std::move(copied)) {}

  // The rows copied whatever Incremental backup says (by row; shorter: none more).
  void CopyWhateverIncremental(std::vector<bool> rows) { mend_ = std::move(rows); }

  // Copies row `index` to `name`; `counter` is the progress label's
  // "File i of n". kStop ends the run's loop.
  Flow Copy(std::int64_t index, const DestinationName& name, const std::string& counter);

  // The files written under a numbered name given in this run, in order,
  // each once: a name the destination's index already held is no news.
  const std::vector<NumberedCopy>& NumberedCopies() const { return numbered_; }

 private:
  Flow SkipMissing(const std::string& source, const std::string& target);
  Flow CopyFile(const std::string& source, const DestinationName& name);
  int AttributesWithoutArchive() const;

  RunContext& run_;
  ReplacedCopies& copier_;
  Copied copied_;
  std::int64_t index_ = 0;
  int attributes_ = 0;      // the low byte; kept when a read fails
  int fullAttributes_ = 0;  // every bit, for the archive change
  std::vector<NumberedCopy> numbered_;
  std::vector<bool> mend_;
  std::unordered_set<std::string> numberedTargets_;
};

}  // namespace pelvar
