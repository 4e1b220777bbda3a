#pragma once
// The user's folders as a test names them.
#include <string>

#include "engine/base/platform.h"

namespace pelvar::fakes {

class FakeKnownFolders : public KnownFolders {
 public:
  std::string roaming = "C:\\Users\\Ann\\AppData\\Roaming";
  std::string local = "C:\\Users\\Ann\\AppData\\Local";

  std::string RoamingAppData() override { return roaming; }
  std::string LocalAppData() override { return local; }
};

}  // namespace pelvar::fakes
