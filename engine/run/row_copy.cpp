#include "engine/run/row_copy.h"

namespace pelvar {

namespace {

std::string Prefix(const std::string& source, const std::string& target) {
  return source + " --> " + target + ", status: ";
}

}  // namespace

Flow RowCopy::Copy(std::int64_t index, const DestinationName& name, const std::string& counter) {
  const std::string source = run_.table.Path(index);
  if (source.empty()) return Flow::kNext;
  index_ = index;
  const std::string& target = name.target;
  run_.policy.NameFile(source, target);

  bool missing = false;
  Flow flow = run_.steps.Attempt([&] {
    try {
      fullAttributes_ = run_.fs.GetAttributes(source);
    } catch (const NumberedError& e) {
      if (!SaysNotThere(e.Number())) throw;
      missing = true;
      return;
    }
    // Only the low byte holds the flags the run tells apart (read-only,
    // hidden, system, archive); compressed or not-indexed files carry
    // higher bits and must back up like any other file.
    attributes_ = fullAttributes_ & 0xFF;
  });
  if (flow == Flow::kStop) return Flow::kStop;
  // A retry of the attribute read goes straight to the copy step.
  if (flow == Flow::kNext) {
    run_.view.SetProgressLabel(11, source);
    run_.view.SetProgressLabel(13, target);
    run_.view.SetProgressLabel(14, counter);
  }

  flow = missing ? SkipMissing(source, target) : CopyFile(source, name);
  if (flow == Flow::kStop) return Flow::kStop;
  return run_.steps.Attempt(
      [&] { run_.view.SetProgressLabel(14, counter + ", total: " + run_.totals.Megabytes() + " Mb"); });
}

Flow RowCopy::SkipMissing(const std::string& source, const std::string& target) {
  const std::string prefix = Prefix(source, target);
  return run_.steps.Steps({[&] { run_.log.Write(prefix); }, [] { throw NumberedError(kFileNotFound); },
                           [&] { run_.log.Write(kLineEnd); }});
}

// The archive flag cleared and every other bit kept. Without the flag (1 to
// 31) the value is negative and the file system refuses it with 5, which
// passes silently.
int RowCopy::AttributesWithoutArchive() const {
  if (attributes_ & kArchive) return fullAttributes_ & ~kArchive;
  return attributes_ - kArchive;
}

Flow RowCopy::CopyFile(const std::string& source, const DestinationName& name) {
  const bool mending = static_cast<std::size_t>(index_) < mend_.size() && mend_[static_cast<std::size_t>(index_)];
  if (run_.job.incremental && attributes_ == 0 && !mending) return Flow::kNext;
  const std::string& target = name.target;
  const std::string prefix = Prefix(source, target);
  // A copy that failed and was passed over marks nothing as backed up and
  // counts nothing.
  bool copied = false;
  std::vector<Action> actions;
  actions.push_back([&] {
    copied = false;
    run_.log.Write(prefix);
  });
  actions.push_back([&] {
    const CopyHash hash = copier_.Copy(source, target);
    copied = true;
    if (copied_) copied_(index_, hash, copier_.KeptLast());
    if (name.numbered && name.given && numberedTargets_.insert(target).second) numbered_.push_back({source, name});
  });
  // A source copied only to mend its copy has no archive flag to clear.
  if (run_.job.incremental && !(mending && !(attributes_ & kArchive)))
    actions.push_back([&] {
      if (copied) run_.fs.SetAttributes(source, AttributesWithoutArchive());
    });
  actions.push_back([&] { run_.log.Write(copied ? std::string("Ok!") + kLineEnd : std::string(kLineEnd)); });
  actions.push_back([&] {
    if (copied) ReadSource([&] { run_.totals.AddBytes(run_.fs.FileLength(source)); });
  });
  actions.push_back([&] {
    if (copied) run_.totals.AddFile();
  });
  return run_.steps.Steps(actions);
}

}  // namespace pelvar
