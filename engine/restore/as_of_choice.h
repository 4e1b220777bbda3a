#pragma once
// A restore "as it was on" a moment: each line from the first version kept
// after it (a version in run folder T is the copy that was current until
// run T), else from its current copy; a line first copied after the moment
// that no such version covers had no copy then and is not restored. The
// versions are read once per backup folder, one details listing per run
// folder, and held compactly: nothing for a line without versions, a few
// bytes per version, no text per version.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/platform.h"
#include "engine/restore/copy_chooser.h"
#include "engine/restore/line_state.h"
#include "engine/restore/restore_catalog.h"
#include "engine/store/version_folders.h"

namespace pelvar {

// The moment "now": every line from its current copy.
inline constexpr std::uint64_t kAsOfNow = ~std::uint64_t{0};

// "yyyy-mm-dd hh:mm" (one or more spaces between) as yyyymmddhhmm; 0 for any
// other text or a day the calendar does not have.
std::uint64_t ParseMoment(std::string_view text);

// The versions of a catalog's lines.
class KeptVersions {
 public:
  struct Version {
    std::uint64_t minute;  // the start of the run that replaced it
    std::int64_t length;
    FileTime lastWrite;
    int attributes;
    CopyHash hash;  // from the run folder's list; not known when it names none
  };
  // Lists the catalog's backup folder's versions folder and each run folder
  // in it once, and reads each run folder's list of its copies for their
  // hashes (the list itself is no version); a folder that cannot be listed
  // holds none.
  void Read(FileSystem& fs, const RestoreCatalog& catalog, const std::function<void()>& pulse = nullptr);
  // Looks at the source of each line that has versions (one listing per
  // source folder), for its state against a version.
  void LookAtSources(FileSystem& fs, const RestoreCatalog& catalog, const std::function<void()>& pulse = nullptr);

  std::size_t Count(std::size_t line) const;
  // The line's versions, oldest first.
  Version At(std::size_t line, std::size_t k) const;
  // The first version kept after `moment`; Count(line) when none is.
  std::size_t FirstAfter(std::size_t line, std::uint64_t moment) const;
  // The version's full path, and as the log names it (from the versions folder on).
  std::string Path(const RestoreCatalog& catalog, std::size_t line, std::size_t k) const;
  std::string Shown(const RestoreCatalog& catalog, std::size_t line, std::size_t k) const;
  // The line's source as last looked at; null when not there (or not looked at).
  const FileDetails* Source(std::size_t line, FileDetails& scratch) const;
  std::size_t BytesHeld() const;

 private:
  struct Versioned {
    std::uint32_t line;
    std::uint32_t first;          // into kept_; the next entry's first ends them
    std::int64_t sourceLength;    // -1: the source is not there (or not looked at)
    FileTime sourceLastWrite;
  };
  struct Kept {
    FileTime lastWrite;
    std::int64_t length;
    std::uint64_t hashHigh;
    std::uint64_t hashLow;
    std::uint32_t folder : 31;  // into folders_
    std::uint32_t hashKnown : 1;
    std::int32_t attributes;
  };
  const Versioned* Find(std::size_t line) const;

  std::vector<RunFolder> folders_;
  std::vector<Versioned> versioned_;  // by line, and one last entry ending the last line's versions
  std::vector<Kept> kept_;
};

// Each line's copy at a moment, and its state judged against that copy.
class AsOfChoice : public CopyChooser {
 public:
  AsOfChoice(const RestoreCatalog& catalog, const KeptVersions& versions);
  // Chooses each line's copy for `moment` (yyyymmddhhmm, or kAsOfNow) and
  // judges its state again; call again after the catalog's survey.
  void Choose(std::uint64_t moment);
  std::uint64_t Moment() const { return moment_; }
  LineState State(std::size_t line) const;

  ChosenCopy Chosen(std::size_t line) const override;
  std::string Told() const override;
  std::size_t BytesHeld() const { return states_.capacity(); }

 private:
  // Which copy `line` takes; for a version, `k` says which.
  ChosenCopy::Kind KindOf(std::size_t line, std::size_t& k) const;

  const RestoreCatalog& catalog_;
  const KeptVersions& versions_;
  std::uint64_t moment_ = kAsOfNow;
  std::vector<LineState> states_;
};

// One line restored from one of its versions, or from its current copy
// (`version` == the line's count): the versions list's choice.
class OneVersion : public CopyChooser {
 public:
  OneVersion(const RestoreCatalog& catalog, const KeptVersions& versions, std::size_t version)
      : catalog_(catalog), versions_(versions), version_(version) {}
  ChosenCopy Chosen(std::size_t line) const override;
  std::string Told() const override;

 private:
  const RestoreCatalog& catalog_;
  const KeptVersions& versions_;
  std::size_t version_;
};

// "Not restored: the backup held no copy of it on yyyy-mm-dd hh:mm"
std::string NoCopyThenText(std::uint64_t moment);

}  // namespace pelvar
