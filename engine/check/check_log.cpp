/*
 * Gathers the check's lines in memory and hands them to the file in larger pieces. Begin opens the
 * file, Found and Note add lines, End writes what is left and closes it. All text passes through
 * Put, which does nothing without an open file, so a failed open or write silences the log and the
 * check goes on.
 */
#include "engine/check/check_log.h"

#include "engine/base/numbered_error.h"

namespace pelvar {

namespace {
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPiece = 16 * 1024;
}  // namespace

CheckLog::CheckLog(FileSystem& fs, Clock& clock, const std::string& dataDir)
    : fs_(fs), clock_(clock), path_(dataDir.empty() ? std::string() : dataDir + kCheckLogName) {}

CheckLog::~CheckLog() {
  try {
    if (file_) file_->Close();
  } catch (const NumberedError&) {
  }
}

void CheckLog::Begin(const std::string& backupDir, bool share) {
  if (path_.empty()) return;
  try {
    file_ = fs_.CreateText(path_);
  } catch (const NumberedError&) {
    return;
  }
  Put(std::string(kByteOrderMark) + (share ? "Check of a share of " : "Check of ") + backupDir + ", started " +
          clock_.GeneralDate(clock_.Now()) + "\r\n\r\n",
      true);
}

void CheckLog::Found(const ToldFinding& found) {
  Put(found.shownName + "\t" + found.source + "\t" + FindingText(found) + "\r\n", false);
}

void CheckLog::Note(const std::string& text) { Put(text + "\r\n", false); }

void CheckLog::End(const std::string& summary) {
  Put("\r\n" + summary + "\r\n", true);
  if (!file_) return;
  try {
    file_->Close();
  } catch (const NumberedError&) {
  }
  file_.reset();
}

void CheckLog::Put(const std::string& text, bool now) {
  if (!file_) return;
  pending_ += text;
  // Findings wait until 16 KiB are gathered; the heading and the summary go out at once, taking
  // along whatever is waiting.
  if (!now && pending_.size() < kPiece) return;
  try {
    file_->Write(pending_);
  } catch (const NumberedError&) {
    file_.reset();
  }
  pending_.clear();
}

}  // namespace pelvar
