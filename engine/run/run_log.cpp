/*
 * Creates the log file and stacks the writers on it. An ANSI log gets a converting layer between
 * RunLogFile and the file, a UTF-8 log a byte-order mark and no conversion. RunLogFile stays
 * outermost, so it judges line ends on the program's own text.
 */
#include "engine/run/run_log.h"

#include "engine/base/numbered_error.h"

namespace pelvar {
namespace {

class AnsiTextFile : public TextFile {
 public:
  AnsiTextFile(FileSystem& fs, std::unique_ptr<TextFile> file) : fs_(fs), file_(std::move(file)) {}
  void Write(const std::string& text) override { file_->Write(fs_.ToAnsi(text).bytes); }
  void Close() override { file_->Close(); }

 private:
  FileSystem& fs_;
  std::unique_ptr<TextFile> file_;
};

}  // namespace

std::unique_ptr<RunLogFile> OpenRunLog(FileSystem& fs, const std::string& path,
                                     const std::vector<std::string>& texts, DataFolder* folder) {
  bool fits = true;
  for (const std::string& text : texts) {
    // One text that does not fit settles it for the whole log, so the rest need no test.
    if (!fs.ToAnsi(text).exact) {
      fits = false;
      break;
    }
  }
  return OpenRunLog(fs, path, fits, folder);
}

std::unique_ptr<RunLogFile> OpenRunLog(FileSystem& fs, const std::string& path, bool fits, DataFolder* folder) {
  std::unique_ptr<TextFile> file;
  try {
    if (folder) folder->Make();
    file = fs.CreateText(path);
  } catch (const NumberedError&) {
    // Not a question naming the log as source and target: no folder takes it.
    if (folder && folder->Refuses(DataFolder::Tell::kOnce)) return nullptr;
    // Any other failure goes on to the caller, whose step list can ask and open again.
    throw;
  }
  if (fits) return std::make_unique<RunLogFile>(std::make_unique<AnsiTextFile>(fs, std::move(file)));
  // Written beneath RunLogFile, whose LineOpen() would otherwise start out true, as the mark has
  // no line end.
  file->Write(kUtf8ByteOrderMark);
  return std::make_unique<RunLogFile>(std::move(file));
}

}  // namespace pelvar
