#pragma once
// A font as the layout table asks for it: face, size in points and style.
#include <string>

namespace pelvar {

struct FontStyle {
  std::string face = "MS Sans Serif";
  double points = 8.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

}  // namespace pelvar
