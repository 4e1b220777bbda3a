#pragma once
// Directory paths as the directory and file lists take them.
#include <string>
#include <vector>

namespace pelvar::win32 {

// The full path of an existing directory named by `path`: "d:" (also "d: [label]")
// is that drive's current directory; a path without a drive is taken relative to
// `base`. The result has an upper-case drive letter, the names' own case and no
// trailing backslash except for a root ("C:\\", "C:\\Data\\Sub").
// Throws NumberedError 68 when the drive is not there or has no medium, 76 when
// the directory does not exist (or the text cannot be a directory path).
std::string ResolveDirectory(const std::string& path, const std::string& base);

// "C:\\Data\\Sub" -> {"C:\\", "C:\\Data", "C:\\Data\\Sub"}; "C:\\" -> {"C:\\"}.
std::vector<std::string> PathChain(const std::string& path);

// The last name of a path ("Sub"), or the root itself ("C:\\").
std::string LastName(const std::string& path);

// `directory` joined with `name` by exactly one backslash.
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace pelvar::win32
