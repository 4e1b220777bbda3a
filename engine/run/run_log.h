#pragma once
// The run log's encoding: 8-bit ANSI, as older viewers of the log expect,
// while every text of the run fits the code page; otherwise the whole log is
// UTF-8 with a byte-order mark, so every name stays readable in it.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/platform.h"
#include "engine/job/data_folder.h"

namespace pelvar {

inline constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The open run log. It knows whether its last line is still open, so that
// lines written after an error text start on a line of their own.
class RunLogFile : public TextFile {
 public:
  explicit RunLogFile(std::unique_ptr<TextFile> file) : file_(std::move(file)) {}
  void Write(const std::string& text) override {
    file_->Write(text);
    if (!text.empty()) lineOpen_ = text.back() != '\n';
  }
  void Close() override { file_->Close(); }
  bool LineOpen() const { return lineOpen_; }

 private:
  std::unique_ptr<TextFile> file_;
  bool lineOpen_ = false;
};

// Opens (truncates) the log at `path`, choosing its encoding from `texts`:
// the names and other texts the run will write. The file takes the
// program's UTF-8 text; in an 8-bit log it is converted as it is written (a
// later text that does not fit, such as a system error message, gets '?'
// for the characters the code page lacks). The log lives in `folder` when
// one is given: it is made when first needed, and when it takes no file at
// all the user is told (once) and there is no log, none is returned.
std::unique_ptr<RunLogFile> OpenRunLog(FileSystem& fs, const std::string& path,
                                     const std::vector<std::string>& texts, DataFolder* folder = nullptr);
// The same, told whether every text fits the code page (`ansi`).
std::unique_ptr<RunLogFile> OpenRunLog(FileSystem& fs, const std::string& path, bool ansi,
                                     DataFolder* folder = nullptr);

}  // namespace pelvar
