#pragma once
// The user's folders as the shell names them (SHGetKnownFolderPath).
#include "engine/base/platform.h"

namespace pelvar {

class KnownFoldersWin32 : public KnownFolders {
 public:
  std::string RoamingAppData() override;
  std::string LocalAppData() override;
};

}  // namespace pelvar
