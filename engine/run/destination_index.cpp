#include "engine/run/destination_index.h"

#include <memory>

namespace pelvar {

namespace {

// The temporary file inside the run's private folder.
constexpr const char* kTempInFolder = "index.tmp";

}  // namespace

DestinationIndex::DestinationIndex(FileSystem& fs, Clock& clock, std::string destinationDir)
    : fs_(fs), clock_(clock), dir_(std::move(destinationDir)), path_(dir_ + kIndexFileName) {}

void DestinationIndex::Read(const std::function<void()>& pulse) {
  try {
    // Looked for in a folder of many thousand files: a while under some file systems.
    std::string bytes;
    fs_.Patiently([&] { bytes = fs_.ReadBytes(path_); }, pulse);
    read_ = ParseIndex(std::move(bytes), pulse);
    found_ = true;
  } catch (const NumberedError& e) {
    // Not there: a destination of the time before the index, named as then.
    if (!SaysNotThere(e.Number())) {
      readFailure_ = e;
      found_ = true;
    }
  }
}

void DestinationIndex::Name(const FileRows& rows, const std::function<void()>& pulse) {
  rows_ = &rows;
  const CaseFold fold = [this](const std::string& text) { return fs_.FoldCase(text); };
  const std::function<bool(const std::string&)> holds = [this](const std::string& name) {
    try {
      fs_.GetAttributes(dir_ + name);
      return true;
    } catch (const NumberedError& e) {
      // Whatever cannot be told absent is taken as there: no copy may land on it.
      return !SaysNotThere(e.Number());
    }
  };
  named_ = NameRows(NamingInput{rows, dir_, fold, holds, pulse}, found_ ? &read_ : nullptr);
  if (pulse) pulse();
  read_ = BackupIndex();
}

bool DestinationIndex::KeptTextsAll(const std::function<bool(const std::string&)>& fits) const {
  const BackupIndex& index = named_.index;
  for (const IndexLine& line : index.lines) {
    if (line.row != kNoRow) {
      // A row's own name is in its path, which the log tests anyway.
      const std::string_view name = index.Text(line.name);
      const bool own = name.empty() || rows_->Name(line.row) == name;
      if (!own && !fits(std::string(name))) return false;
      continue;
    }
    if (!fits(std::string(index.Text(line.name))) || !fits(index.KeptSource(line))) return false;
  }
  return true;
}

void DestinationIndex::Copied(size_t row, const CopyHash& hash) {
  if (row >= named_.lineOfRow.size() || named_.lineOfRow[row] == kNoLine) return;
  IndexLine& line = named_.index.lines[named_.lineOfRow[row]];
  line.copied = IndexMinute(clock_.Now());
  line.SetHash(hash);
  line.SetCheck(0, CheckFinding::kNone);
}

std::string DestinationIndex::LineText(size_t row) const {
  std::string text;
  if (!rows_ || row >= named_.lineOfRow.size() || named_.lineOfRow[row] == kNoLine) return text;
  named_.index.AppendLine(text, named_.index.lines[named_.lineOfRow[row]], *rows_);
  return text;
}

std::optional<NumberedError> DestinationIndex::Write(const std::string& folder, const std::function<void()>& pulse) {
  if (!rows_ || readFailure_) return std::nullopt;
  const std::string temp = folder.empty() ? dir_ + kIndexTempName : folder + "\\" + kTempInFolder;
  try {
    std::unique_ptr<TextFile> file = fs_.CreateText(temp);
    WriteIndexText(named_.index, named_.order, *rows_, [&](const std::string& piece) {
      file->Write(piece);
      if (pulse) pulse();
    });
    file->Close();
    fs_.Patiently([&] { fs_.Replace(temp, path_); }, pulse);
    return std::nullopt;
  } catch (const NumberedError& e) {
    // Before anything is told: a question may end the process.
    try {
      fs_.Delete(temp);
    } catch (const NumberedError&) {
    }
    // A destination that is not there holds no copy to name; each copy's
    // own failure has told of it.
    if (SaysNotThere(e.Number())) return std::nullopt;
    return e;
  }
}

std::string IndexNotWrittenLine(const std::string& path, const NumberedError& error) {
  return "The index " + path + " was not written: " + ErrorText(error);
}

std::string IndexNotReadLine(const std::string& path, const NumberedError& error) {
  return "The index " + path + " could not be read: " + ErrorText(error) +
         "; it was left as it is, and no file of the destination was written over";
}

std::string IndexNotWrittenMessage(const std::string& path, const NumberedError& error, bool filesCopied) {
  return "The index of the backup could not be written (" + ErrorText(error) + "):\n\n" + path +
         (filesCopied ? "\n\nThe files were still copied." : "");
}

std::string IndexNotReadMessage(const std::string& path, const NumberedError& error, bool filesCopied) {
  return "The index of the backup could not be read (" + ErrorText(error) + "):\n\n" + path + "\n\nIt was left as it is." +
         (filesCopied ? " The files were still copied, none over a file of the destination." : "");
}

}  // namespace pelvar
