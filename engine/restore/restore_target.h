#pragma once
// Where a restored file goes, and the pieces of such a path a restore takes
// apart: its root (a drive or a share) and its folder.
#include <cstddef>
#include <string>

namespace pelvar {

// Where `source` goes: itself, or under `intoFolder` by drive
// (C:\Users\me\a.txt -> <into>\C\Users\me\a.txt; \\server\share\x ->
// <into>\UNC\server\share\x; the long-path forms \\?\C:\ and \\?\UNC\ as
// the plain ones). Empty when `source` is no full path of a drive or share
// and `intoFolder` is given.
std::string RestoreTarget(const std::string& source, const std::string& intoFolder);

// The root of a full path, with its last backslash: "C:\", "\\server\share\"
// (or "\\?\C:\", "\\?\UNC\server\share\"); empty for any other path.
std::string RootOfPath(const std::string& path);

// The path up to and with its last backslash.
std::string FolderOfPath(const std::string& path);

}  // namespace pelvar
