/*
 * Works on paths as text alone, without looking at the disk: it maps a source to its target and
 * cuts out a path's root or folder. DriveAt and ShareEnd decide what counts as a drive or a share
 * for both RestoreTarget and RootOfPath.
 */
#include "engine/restore/restore_target.h"

#include <cctype>

namespace pelvar {

namespace {

bool DriveAt(const std::string& path, std::size_t at) {
  return path.size() >= at + 3 && std::isalpha(static_cast<unsigned char>(path[at])) && path[at + 1] == ':' &&
         path[at + 2] == '\\';
}

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// "\\server\share\" from `at` (where the server's name starts); npos-free:
// returns the end of the share's backslash, or 0 when there is no share.
std::size_t ShareEnd(const std::string& path, std::size_t at) {
  // For "\\server\share\x" and at = 2 the backslashes are found at 8 and 14, so 15 is returned.
  const std::size_t server = path.find('\\', at);
  if (server == std::string::npos || server == at) return 0;
  const std::size_t share = path.find('\\', server + 1);
  if (share == server + 1) return 0;
  if (share == std::string::npos) return path.size() > server + 1 ? path.size() : 0;
  return share + 1;
}

}  // namespace

std::string RestoreTarget(const std::string& source, const std::string& intoFolder) {
  if (intoFolder.empty()) return source;
  std::string into = intoFolder;
  if (into.back() != '\\') into += '\\';
  // The source without a long-path prefix: "C:\..." or "\\server\...".
  std::string plain = source;
  // Tested before the shorter prefix, which matches too and would leave "UNC\server" without its
  // leading backslashes.
  if (StartsWith(plain, "\\\\?\\UNC\\")) plain = "\\\\" + plain.substr(8);
  else if (StartsWith(plain, "\\\\?\\") || StartsWith(plain, "\\\\.\\")) plain = plain.substr(4);
  // The colon is dropped, as no folder name can hold one: "c:\a.txt" gives "C\a.txt" below the
  // folder.
  if (DriveAt(plain, 0))
    return into + static_cast<char>(std::toupper(static_cast<unsigned char>(plain[0]))) + plain.substr(2);
  if (StartsWith(plain, "\\\\") && ShareEnd(plain, 2) != 0) return into + "UNC" + plain.substr(1);
  return "";
}

std::string RootOfPath(const std::string& path) {
  if (DriveAt(path, 0)) return path.substr(0, 3);
  if (StartsWith(path, "\\\\?\\UNC\\")) {
    const std::size_t end = ShareEnd(path, 8);
    // A share at the very end of the path has no backslash yet, so the root gets one.
    return end ? path.substr(0, end) + (path[end - 1] == '\\' ? "" : "\\") : "";
  }
  // Must come before the plain share test, which would take "?" for a server's name.
  if (StartsWith(path, "\\\\?\\")) return DriveAt(path, 4) ? path.substr(0, 7) : "";
  if (StartsWith(path, "\\\\")) {
    const std::size_t end = ShareEnd(path, 2);
    return end ? path.substr(0, end) + (path[end - 1] == '\\' ? "" : "\\") : "";
  }
  return "";
}

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace pelvar
