#pragma once
// Keys of an initialisation file through the Win32 profile functions.
#include "engine/base/platform.h"

namespace pelvar {

class ProfileWin32 : public Profile {
 public:
  std::string Read(const std::string& file, const std::string& section,
                   const std::string& key) override;
  bool Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) override;
  std::string WindowsDirectory() override;
};

}  // namespace pelvar
