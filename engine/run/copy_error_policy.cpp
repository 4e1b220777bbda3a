#include "engine/run/copy_error_policy.h"

namespace pelvar {

CopyErrorPolicy::CopyErrorPolicy(FileSystem& fs, Prompter& prompter)
    : fs_(fs), boxes_(prompter), answers_(&boxes_) {}

void CopyErrorPolicy::NameFile(const std::string& source, const std::string& target) {
  source_ = source;
  target_ = target;
  accessRetried_ = false;
  answers_->NewFile();
}

std::string CopyErrorPolicy::RetryTail() const {
  return "\n\nWhile trying to copy:\n" + source_ + "\nto\n" + target_ + "\n\nTry again?";
}

ErrorDecision CopyErrorPolicy::Ask(Trouble trouble, const NumberedError& error, const std::string& text,
                                   Icon icon) {
  if (trouble != Trouble::kSourceUnreadable) trouble_.destinationFailed = true;
  const ErrorDecision decision = answers_->Ask(ErrorQuestion{trouble, error, text, icon});
  if (decision == ErrorDecision::StopRun && !trouble_.stop) {
    trouble_.stop = error;
    trouble_.stopTrouble = trouble;
  }
  return decision;
}

// The destination is not to blame: the question names the source only.
ErrorDecision CopyErrorPolicy::AskAboutSource(const NumberedError& error) {
  const std::string text = "The file could not be read (" + ErrorText(error) + "):\n\n" + source_ +
                           "\n\nIt may be open in another program.\n\nTry again?";
  const ErrorDecision decision = Ask(Trouble::kSourceUnreadable, error, text, Icon::kExclamation);
  if (decision == ErrorDecision::Continue) trouble_.skipped.push_back({source_, error});
  return decision;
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

  auto warn = [&](const std::string& text) {
    answers_->Warn(text + "\n\n" + source_);
    return ErrorDecision::Continue;
  };
  switch (number) {
    case kInvalidCall:
      return ErrorDecision::Continue;
    case kBadFileName:
      return warn("Bad filename! (erro 52)");
    case kFileNotFound:
      return warn("File not found! (erro 53)");
    default:
      break;
  }
  if (error.OnSource()) return AskAboutSource(error);

  switch (number) {
    case kDeviceIO:
      return Ask(Trouble::kDestinationAway, error, "Destiny disk not ready! (erro 57)" + RetryTail(), Icon::kCritical);
    case kDiskFull:
      return Ask(Trouble::kDestinationRefuses, error, "Destiny disk full! (error 61)" + RetryTail(),
                 Icon::kExclamation);
    case kPermissionDenied:
      return Ask(Trouble::kDestinationRefuses, error,
                 "Destiny directory or drive protected! (error 70)" + RetryTail(), Icon::kCritical);
    case kDiskNotReady:
      return Ask(Trouble::kDestinationAway, error, "Destiny disk not ready! (error 71)" + RetryTail(),
                 Icon::kCritical);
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
      return Ask(Trouble::kDestinationAway, error, "Destiny directory unavailable! (error 76)" + RetryTail(),
                 Icon::kCritical);
    default:
      break;
  }
  // A drive that is not there at all is asked about as any other number,
  // but waited for as a missing destination when nobody answers.
  const Trouble trouble = number == kDeviceUnavailable ? Trouble::kDestinationAway : Trouble::kOther;
  return Ask(trouble, error, "PANIC!!\n\n" + std::to_string(number) + ": " + error.Description() + RetryTail(),
             Icon::kCritical);
}

}  // namespace pelvar
