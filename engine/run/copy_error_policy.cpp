#include "engine/run/copy_error_policy.h"

namespace pelvar {

CopyErrorPolicy::CopyErrorPolicy(FileSystem& fs, Prompter& prompter) : fs_(fs), prompter_(prompter) {}

void CopyErrorPolicy::NameFile(const std::string& source, const std::string& target) {
  source_ = source;
  target_ = target;
  accessRetried_ = false;
}

std::string CopyErrorPolicy::RetryTail() const {
  return "\n\nWhile trying to copy:\n" + source_ + "\nto\n" + target_ + "\n\nTry again?";
}

ErrorDecision CopyErrorPolicy::Warn(const std::string& text) {
  prompter_.Show(text + "\n\n" + source_, Icon::kExclamation, Buttons::kOk);
  return ErrorDecision::Continue;
}

ErrorDecision CopyErrorPolicy::Ask(const std::string& text, Icon icon) {
  Answer answer = prompter_.Show(text + RetryTail(), icon, Buttons::kYesNo);
  return answer == Answer::kYes ? ErrorDecision::RetryFile : ErrorDecision::StopRun;
}

void CopyErrorPolicy::ClearReadOnlyOfTarget() {
  try {
    int attributes = fs_.GetAttributes(target_);
    fs_.SetAttributes(target_, attributes & ~kReadOnly);
  } catch (const NumberedError&) {
    // The retry shows whether it helped; a second 75 is asked about.
  }
}

ErrorDecision CopyErrorPolicy::Decide(const NumberedError& error) {
  const int number = error.Number();
  if (log_) {
    try {
      log_->Write("ERROR: " + std::to_string(number) + " - " + error.Description());
    } catch (const NumberedError&) {
      // A log that cannot take the line must not hide the error itself.
    }
  }

  switch (number) {
    case kInvalidCall:
      return ErrorDecision::Continue;
    case kBadFileName:
      return Warn("Bad filename! (erro 52)");
    case kFileNotFound:
      return Warn("File not found! (erro 53)");
    case kDeviceIO:
      return Ask("Destiny disk not ready! (erro 57)", Icon::kCritical);
    case kDiskFull:
      return Ask("Destiny disk full! (error 61)", Icon::kExclamation);
    case kPermissionDenied:
      return Ask("Destiny directory or drive protected! (error 70)", Icon::kCritical);
    case kDiskNotReady:
      return Ask("Destiny disk not ready! (error 71)", Icon::kCritical);
    case kPathFileAccess:
      // Usually a read-only copy left by an earlier run. One silent retry per
      // row; a 75 that comes back is asked about, so the run cannot loop.
      if (!accessRetried_) {
        accessRetried_ = true;
        ClearReadOnlyOfTarget();
        return ErrorDecision::RetryFile;
      }
      break;
    case kPathNotFound:
      return Ask("Destiny directory unavailable! (error 76)", Icon::kCritical);
    default:
      break;
  }
  return Ask("PANIC!!\n\n" + std::to_string(number) + ": " + error.Description(), Icon::kCritical);
}

}  // namespace pelvar
