/*
 * Turns the text given for a directory into the full path of a directory that exists, or throws.
 * ResolveDirectory trims the text, picks the drive from its first characters or from the base,
 * lets Windows expand the rest and checks the result on disk. Only then does TrueCase rebuild the
 * path name by name, using PathChain to get the growing prefixes and JoinPath to put the found
 * names together.
 */
#include "ui/win32/controls/directory_path_win32.h"

#include <cctype>
#include <vector>

#include "engine/base/numbered_error.h"
#include "platform/win32/win32.h"
#include "ui/win32/controls/drive_list_win32.h"
#include "platform/win32/utf16_win32.h"

namespace pelvar::win32 {

namespace {

// A blank after the colon still counts as a bare drive, so "d: [label]" passes here while "d:name"
// does not and falls to the HasDrive case.
bool IsDriveOnly(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path.size() == 2 || path[2] == ' ');
}

bool HasDrive(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsDirectory(const std::string& path) {
  DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would report a missing
  // path as a directory.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string FullPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  std::vector<wchar_t> buffer(MAX_PATH * 2);
  DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  if (length >= buffer.size()) {
    // A long path: the call said how much room it needs.
    buffer.resize(length + 1);
    length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  }
  // Zero is a failed call; a length that still does not fit means the buffer holds no usable path.
  if (length == 0 || length >= buffer.size()) throw NumberedError(kPathNotFound);
  return Utf8(std::wstring_view(buffer.data(), length));
}

// Each name as the file system spells it.
std::string TrueCase(const std::string& path) {
  std::vector<std::string> chain = PathChain(path);
  std::string result = chain.front();
  // Starts at 1 because the root has no directory entry to look up. A name that cannot be found
  // keeps its given spelling.
  for (size_t i = 1; i < chain.size(); ++i) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(WidePath(chain[i]).c_str(), &data);
    std::string name = LastName(chain[i]);
    if (find != INVALID_HANDLE_VALUE) {
      name = Utf8(data.cFileName);
      FindClose(find);
    }
    result = JoinPath(result, name);
  }
  return result;
}

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '\\') return directory + name;
  return directory + "\\" + name;
}

std::vector<std::string> PathChain(const std::string& path) {
  std::vector<std::string> chain;
  if (path.size() < 2) return chain;
  std::string root = path.substr(0, 2) + "\\";
  chain.push_back(root);
  std::string current = root;
  // Skips the root's three characters. For "C:\Data\Sub" the first name runs from 3 to 7 and gives
  // "C:\Data", the second from 8 to 11 and gives the whole path.
  size_t start = 3;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    // Doubled or trailing backslashes make empty names, which add no entry to the chain.
    if (end > start) {
      current = JoinPath(current, path.substr(start, end - start));
      chain.push_back(current);
    }
    start = end + 1;
  }
  return chain;
}

std::string LastName(const std::string& path) {
  if (path.size() <= 3) return path;
  size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ResolveDirectory(const std::string& path, const std::string& base) {
  std::string wanted = path;
  while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
  if (wanted.empty() || wanted.find_first_of("*?\"<>|") != std::string::npos) {
    throw NumberedError(kPathNotFound);
  }
  std::string full;
  if (IsDriveOnly(wanted)) {
    if (!DriveAvailable(wanted[0])) throw NumberedError(kDeviceUnavailable);
    // Cuts off the label, since "d:" alone is what Windows expands to the current directory of
    // that drive.
    full = FullPath(wanted.substr(0, 2));
  } else if (HasDrive(wanted)) {
    if (!DriveAvailable(wanted[0])) throw NumberedError(kDeviceUnavailable);
    // "d:name" is relative to that drive's current directory, as the system takes it.
    full = FullPath(wanted);
  } else if (wanted[0] == '\\') {
    if (wanted.size() > 1 && wanted[1] == '\\') throw NumberedError(kPathNotFound);  // no network paths
    if (!HasDrive(base)) throw NumberedError(kPathNotFound);
    // "\Data" with the base "C:\Work" becomes "C:\Data": only the base's drive is used.
    full = FullPath(base.substr(0, 2) + wanted);
  } else {
    if (!HasDrive(base)) throw NumberedError(kPathNotFound);
    full = FullPath(JoinPath(base, wanted));
  }
  if (!HasDrive(full)) throw NumberedError(kPathNotFound);
  while (full.size() > 3 && full.back() == '\\') full.pop_back();
  full[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(full[0])));
  if (full.size() == 2) full += "\\";
  // Has to come before TrueCase, which accepts names it cannot find and so would not notice a
  // missing directory.
  if (!IsDirectory(full)) throw NumberedError(kPathNotFound);
  return TrueCase(full);
}

}  // namespace pelvar::win32
