/*
 * Gathers the restore's report in memory and hands it to the text file in large pieces. Begin
 * comes first, since without the file it opens Put drops every line; End writes what is still
 * pending and closes. A create or write that fails keeps its reason in failure_ and leaves file_
 * empty, so later lines cost nothing and the restore goes on.
 */
#include "engine/restore/restore_log.h"

#include "engine/base/numbered_error.h"
#include "engine/restore/restore_texts.h"

namespace pelvar {

namespace {
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kPiece = 16 * 1024;
}  // namespace

RestoreLog::RestoreLog(FileSystem& fs, Clock& clock, std::string dataDir)
    : fs_(fs), clock_(clock), path_(dataDir.empty() ? std::string() : dataDir + kRestoreLogName) {}

// There is still a file here only when End was not reached. An error from closing is swallowed, as
// an exception leaving a destructor would end the program.
RestoreLog::~RestoreLog() {
  try {
    if (file_) file_->Close();
  } catch (const NumberedError&) {
  }
}

void RestoreLog::Begin(const std::string& backupDir, const RestoreChoice& choice) {
  if (path_.empty()) return;
  try {
    file_ = fs_.CreateText(path_);
  } catch (const NumberedError& e) {
    failure_ = path_ + ": " + restore_text::Reason(e);
    return;
  }
  std::string first = std::string(kByteOrderMark) + "Restore from " + backupDir;
  first += choice.intoFolder.empty() ? ", where they came from" : " into " + choice.intoFolder;
  first += choice.replaceWhenCopyNewer ? ", replacing a file when the copy is newer"
                                       : ", leaving the files that are there";
  if (choice.copies) first += choice.copies->Told();
  first += ", started " + clock_.GeneralDate(clock_.Now()) + "\r\n\r\n";
  Put(first, true);
}

void RestoreLog::File(const std::string& source, std::string_view backupName, const std::string& result) {
  std::string line = source;
  line += '\t';
  line += backupName;
  line += '\t';
  line += result;
  line += "\r\n";
  Put(line, false);
}

void RestoreLog::Note(const std::string& text) { Put(text + "\r\n", false); }

void RestoreLog::End(const std::string& summary) {
  Put("\r\n" + summary + "\r\n", true);
  if (!file_) return;
  try {
    file_->Close();
  } catch (const NumberedError& e) {
    if (failure_.empty()) failure_ = path_ + ": " + restore_text::Reason(e);
  }
  file_.reset();
}

void RestoreLog::Put(const std::string& text, bool now) {
  if (!file_) return;
  pending_ += text;
  // With lines of 100 bytes, the 164th brings pending_ to 16400 bytes and sets off the write.
  if (!now && pending_.size() < kPiece) return;
  try {
    file_->Write(pending_);
  } catch (const NumberedError& e) {
    failure_ = path_ + ": " + restore_text::Reason(e);
    file_.reset();
  }
  pending_.clear();
}

}  // namespace pelvar
