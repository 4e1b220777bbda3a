#pragma once
// The run log during one run: opened with its header once the file table is
// complete, written line by line while the run logs, and closed at the
// finish. The error policy writes its error texts into it too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/platform.h"
#include "engine/run/copy_error_policy.h"
#include "engine/run/file_table.h"
#include "engine/run/run_log.h"
#include "engine/run/run_steps.h"

namespace pelvar {

inline constexpr const char* kLineEnd = "\r\n";

class RunLogSession {
 public:
  RunLogSession(FileSystem& fs, Clock& clock, CopyErrorPolicy& policy, RunSteps& steps, std::string path,
                DataFolder* folder = nullptr);

  // Truncates the log and writes its header, when the job keeps a log. The
  // messages name the log itself: RetryFile opens it again from the start;
  // StopRun ends the run, as every No does; Continue after a failed open goes
  // on without a log, as does a data folder that takes no file (the user is
  // told once). False when the run is to end.
  // `moreFit`: whether the texts the log may hold besides the rows' paths
  // and the destination (names kept from the destination's index, say) fit
  // the code page, as told by the test it is given. `pulse` is called now
  // and then while the texts of many rows are looked at.
  using TextTest = std::function<bool(const std::string&)>;
  bool Open(bool saveLog, const std::string& destinationDir, const FileRows& rows,
            const std::function<bool(const TextTest&)>& moreFit = nullptr,
            const std::function<void()>& pulse = nullptr);
  // Nothing while the run does not log.
  void Write(const std::string& text);
  bool Logging() const { return logging_; }
  // The last line written has no line end yet (an error text left it open).
  bool LineOpen() const { return log_ && log_->LineOpen(); }
  // The policy's messages speak of the log from now on.
  void NameInMessages();
  // A notice on a line of its own (after an error text that left the last
  // line open), retried while the user asks; kStop when given up. Nothing
  // while the run does not log.
  Flow WriteOwnLine(const std::string& line);
  // Stops logging and closes the file; a failed close goes to the policy.
  void Close();

  const std::string& Path() const { return path_; }

 private:
  // Quietly: a log given up on was reported when it failed.
  void Drop();

  FileSystem& fs_;
  Clock& clock_;
  CopyErrorPolicy& policy_;
  RunSteps& steps_;
  const std::string path_;
  DataFolder* folder_;
  std::unique_ptr<RunLogFile> log_;
  bool logging_ = false;
};

}  // namespace pelvar
