#pragma once
// The profile API over the fake file system: the settings file is a real
// (in-memory) file whose bytes the tests can read, copy and rename.
#include <set>
#include <string>

#include "engine/base/platform.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar::fakes {

class FakeProfile : public Profile {
 public:
  FakeProfile(FakeFileSystem& fs, std::string windowsDir = "C:\\WINDOWS")
      : fs_(fs), windowsDir_(std::move(windowsDir)) {
    fs_.AddDir(windowsDir_);
  }

  // Writes of these keys ("Section/Key", or "*" for every key) are refused.
  std::set<std::string> refuse;
  // When set, only writes to this file (as passed) are refused.
  std::string refusingFile;
  int writes = 0;

  std::string Read(const std::string& file, const std::string& section, const std::string& key) override;
  bool Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) override;
  std::string WindowsDirectory() override { return windowsDir_; }

  std::string FullPath(const std::string& file) const;

 private:
  FakeFileSystem& fs_;
  std::string windowsDir_;
};

}  // namespace pelvar::fakes
