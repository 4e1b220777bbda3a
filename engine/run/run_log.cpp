#include "engine/run/run_log.h"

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
                                     const std::vector<std::string>& texts) {
  bool fits = true;
  for (const std::string& text : texts) {
    if (!fs.ToAnsi(text).exact) {
      fits = false;
      break;
    }
  }
  std::unique_ptr<TextFile> file = fs.CreateText(path);
  if (fits) return std::make_unique<RunLogFile>(std::make_unique<AnsiTextFile>(fs, std::move(file)));
  file->Write(kUtf8ByteOrderMark);
  return std::make_unique<RunLogFile>(std::move(file));
}

}  // namespace pelvar
