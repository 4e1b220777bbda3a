#include "engine/run/destination_own_folders.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/same_text.h"
#include "engine/store/fail_safe_copy.h"

namespace pelvar {

namespace {

// The folder the kept versions of replaced copies go to.
constexpr const char* kVersionsFolderName = "Versions Vuvuver";

struct ShapedPath {
  std::string text;
  bool rootOnly = false;  // a drive's or a share's root, no folder below it
};

bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && SameTextIgnoringCase(text.substr(0, start.size()), start);
}

// The folder as the system resolves it, ending in a backslash: its root
// ("C:\", "\\server\share\", "\" or none for a relative path), then each
// folder name once "." and ".." are resolved. ".." never climbs above the
// drive, or above the share of a network path.
ShapedPath Shaped(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  if (StartsWithIgnoringCase(path, "\\\\?\\UNC\\") || StartsWithIgnoringCase(path, "\\\\.\\UNC\\"))
    path = "\\\\" + path.substr(8);
  else if (path.rfind("\\\\?\\", 0) == 0 || path.rfind("\\\\.\\", 0) == 0)
    path = path.substr(4);

  std::string root;
  size_t rest = 0;
  size_t fixed = 0;  // parts that belong to the root
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    root = path.substr(0, 2) + "\\";
    rest = 2;
  } else if (path.rfind("\\\\", 0) == 0) {
    root = "\\\\";
    rest = 2;
    fixed = 2;
  } else if (path.rfind('\\', 0) == 0) {
    root = "\\";
    rest = 1;
  }
  std::vector<std::string> parts;
  for (size_t i = rest; i <= path.size();) {
    size_t end = path.find('\\', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    if (part == "..") {
      if (parts.size() > fixed) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    i = end + 1;
  }
  ShapedPath shaped{root, !root.empty() && parts.size() == fixed};
  for (const std::string& part : parts) shaped.text += part + "\\";
  return shaped;
}

}  // namespace

DestinationOwnFolders::DestinationOwnFolders(const std::string& destinationDir, CaseFold fold)
    : fold_(std::move(fold)) {
  if (destinationDir.empty()) return;
  const ShapedPath shaped = Shaped(destinationDir);
  destination_ = fold_(shaped.text);
  root_ = shaped.rootOnly;
  for (const char* name : {kPrivateFolderName, kOtherPrivateFolderName, kVersionsFolderName})
    ownNames_.push_back(fold_(name));
}

std::string DestinationOwnFolders::Compared(const std::string& folder) const { return fold_(Shaped(folder).text); }

bool DestinationOwnFolders::Holds(const std::string& folder) const {
  if (destination_.empty()) return false;
  // Both end in a backslash, so C:\bb\dst2\ does not start with C:\bb\dst\.
  const std::string compared = Compared(folder);
  if (compared.compare(0, destination_.size(), destination_) != 0) return false;
  if (!root_ || compared.size() == destination_.size()) return true;
  const size_t end = compared.find('\\', destination_.size());
  const std::string first = compared.substr(destination_.size(), end - destination_.size());
  return std::find(ownNames_.begin(), ownNames_.end(), first) != ownNames_.end();
}

bool DestinationOwnFolders::HoldsEntry(const std::string& entry) const {
  const size_t slash = entry.find_last_of("\\/");
  return slash != std::string::npos && Holds(entry.substr(0, slash + 1));
}

bool SelectionReachesDestination(const std::vector<std::string>& entries, const std::string& destinationDir,
                                 const CaseFold& fold) {
  const DestinationOwnFolders own(destinationDir, fold);
  for (const std::string& entry : entries)
    if (own.HoldsEntry(entry)) return true;
  return false;
}

std::string DestinationLeftOutLine(const std::string& destinationDir) {
  return destinationDir + " is the destination: its files are not backed up into it.";
}

}  // namespace pelvar
