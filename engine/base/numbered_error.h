#pragma once
// Every failure the program tells apart is a number and a description text.
#include <stdexcept>
#include <string>

namespace pelvar {

enum ErrorNumber : int {
  kInvalidCall = 5,
  kOverflow = 6,
  kTypeMismatch = 13,
  kBadFileName = 52,
  kFileNotFound = 53,
  kDeviceIO = 57,
  kDiskFull = 61,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kPathFileAccess = 75,
  kPathNotFound = 76,
};

// The numbers a read gives when the file, its folder or its drive is not there.
inline bool SaysNotThere(int number) {
  return number == kFileNotFound || number == kPathNotFound || number == kDeviceUnavailable;
}

// The standard description of one of the numbers above ("" for any other).
std::string StandardDescription(int number);

class NumberedError : public std::runtime_error {
 public:
  // A numbered error with the standard description of its number.
  explicit NumberedError(int number);
  NumberedError(int number, std::string description);

  int Number() const { return number_; }
  const std::string& Description() const { return description_; }

  // A copy whose source could not be opened or read says so: the error is
  // the source's, and the destination was not touched.
  bool OnSource() const { return onSource_; }
  NumberedError& MarkOnSource() {
    onSource_ = true;
    return *this;
  }

 private:
  int number_;
  std::string description_;
  bool onSource_ = false;
};

// "error 70 - Permission denied": the number and its description, as the
// logs and messages give them.
inline std::string ErrorText(const NumberedError& error) {
  return "error " + std::to_string(error.Number()) + " - " + error.Description();
}

}  // namespace pelvar
