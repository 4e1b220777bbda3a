/*
 * Turns the check's figures and findings into sentences: a summary line, a log text per finding,
 * and one notice for all the new damage. The notice sorts findings by what can be done about them,
 * and Group puts each kind into words with its counts and the first name as an example. Nothing
 * here looks at the disk, so the flags in ToldFinding must be filled in beforehand.
 */
#include "engine/check/check_texts.h"

namespace pelvar {

namespace {

std::string Count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "2 damaged copies and 1 missing copy (the first: C:\a.txt)"
std::string Group(const std::vector<const ToldFinding*>& group, const char* one, const char* many, bool bySource) {
  // The group must not be empty, as front() is read below, and may hold only damaged or missing
  // findings: whatever is not damaged is counted as missing.
  std::uint64_t damaged = 0, missing = 0;
  for (const ToldFinding* f : group) (f->finding == CheckFinding::kDamaged ? damaged : missing) += 1;
  std::string text;
  if (damaged) text += Count(damaged, (std::string("damaged ") + one).c_str(), (std::string("damaged ") + many).c_str());
  if (damaged && missing) text += " and ";
  if (missing) text += Count(missing, (std::string("missing ") + one).c_str(), (std::string("missing ") + many).c_str());
  const std::string& first = bySource ? group.front()->source : group.front()->shownName;
  text += group.size() == 1 ? " (" + first + ")" : " (the first: " + first + ")";
  return text;
}

}  // namespace

std::string CheckSummary(const CheckTally& tally, Clock& clock) {
  // A gigabyte here is 1024 cubed bytes: 1,610,612,736 bytes give 1.5.
  const double gigabytes = static_cast<double>(tally.bytes) / (1024.0 * 1024.0 * 1024.0);
  return "Checked " + std::to_string(tally.copies) + " copies and " + std::to_string(tally.versions) + " versions, " +
         clock.StandardNumber(gigabytes) + " GB: " + std::to_string(tally.damaged) + " damaged, " +
         std::to_string(tally.missing) + " missing, " + std::to_string(tally.notKnown) + " not known";
}

std::string FindingText(const ToldFinding& found) {
  if (found.finding == CheckFinding::kNone) return "not known: no hash of it yet";
  std::string text;
  if (found.finding == CheckFinding::kDamaged) {
    text = found.why.empty() ? "damaged: its bytes differ from its hash" : "damaged: it cannot be read (" + found.why + ")";
  } else {
    text = found.version ? "missing: its run folder's list names it, but it is not there"
                         : "missing: the index names it, but it is not in the folder";
  }
  // Versions are answered before the source is considered, as sourceGone has no bearing on them.
  if (found.version) return text + "; a version is left as it is";
  if (found.sourceGone) return text + "; its source is gone, so it cannot be mended from its source (a version may hold it)";
  return text + "; the next backup copies it again";
}

std::string DamageNotice(const std::string& backupDir, const std::vector<ToldFinding>& found) {
  std::vector<const ToldFinding*> mend, gone, versions;
  // Each finding lands in one list at most. Two damaged copies with their sources, one missing
  // copy without its source and one finding told before give mend 2, gone 1, versions 0.
  for (const ToldFinding& f : found) {
    if (f.toldBefore || (f.finding != CheckFinding::kDamaged && f.finding != CheckFinding::kMissing)) continue;
    (f.version ? versions : f.sourceGone ? gone : mend).push_back(&f);
  }
  std::string text;
  // The first group present names the backup folder and later ones start with "It also found", so
  // the text reads on whichever groups are empty.
  auto sentence = [&](const std::string& body) {
    text += text.empty() ? "The check of " + backupDir + " found " + body : " It also found " + body;
  };
  if (!mend.empty())
    sentence(Group(mend, "copy", "copies", true) + ". The next backup copies " + (mend.size() == 1 ? "it" : "them") +
             " again.");
  if (!gone.empty())
    sentence(Group(gone, "copy", "copies", true) + " whose source is gone: " +
             (gone.size() == 1 ? "it cannot" : "they cannot") + " be mended from " +
             (gone.size() == 1 ? "its" : "their") + " source (a version may hold it).");
  if (!versions.empty())
    sentence(Group(versions, "version", "versions", false) + ", left as " + (versions.size() == 1 ? "it is." : "they are."));
  return text;
}

}  // namespace pelvar
