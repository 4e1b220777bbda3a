/*
 * Serves settings from INI-style text in the fake file system and keeps no parsed copy between
 * calls. A read decodes the file's bytes, splits them into lines and scans for the section and
 * then the key. A write that is not refused does the same, changes or adds lines and stores the
 * whole file again. Since the settings live only in those bytes, a test's own change to the file
 * shows in the next call.
 */
#include "tests/fakes/fake_profile.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "platform/win32/utf16.h"
#include "engine/base/same_text.h"

namespace pelvar::fakes {

namespace {
constexpr const char* kUtf16Mark = "\xFF\xFE";

// The profile functions read 8-bit and UTF-16LE files (the latter marked by
// FF FE) and write a file back in the encoding it has; a new file is 8-bit.
bool IsUtf16(const std::string& bytes) { return bytes.compare(0, 2, kUtf16Mark) == 0; }

std::string Decode(const std::string& bytes) {
  if (!IsUtf16(bytes)) return FromAnsi(bytes);
  std::u16string units;
  // Starts past the two mark bytes and takes the low byte first, so 41 00 becomes 0x0041; an odd
  // last byte is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return utf16::ToUtf8<char16_t>(units);
}

std::string Encode(FakeFileSystem& fs, const std::string& text, bool utf16) {
  if (!utf16) return fs.ToAnsi(text).bytes;
  std::string bytes = kUtf16Mark;
  for (char16_t unit : utf16::FromUtf8<char16_t>(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

struct Line { std::string text; };

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : content) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // A last line without a newline still counts, but text ending in one adds no empty line, so
  // repeated writes do not pile up blank lines.
  if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace

std::string FakeProfile::FullPath(const std::string& file) const {
  if (file.find('\\') != std::string::npos) return file;
  return windowsDir_ + "\\" + file;
}

std::string FakeProfile::Read(const std::string& file, const std::string& section, const std::string& key) {
  std::string path = FullPath(file);
  if (!fs_.Exists(path)) return "";
  bool inSection = false;
  for (const std::string& line : SplitLines(Decode(fs_.Content(path)))) {
    if (!line.empty() && line[0] == '[') {
      // For "[Job]" the closing bracket is at 4, so 3 characters are compared; without a bracket
      // the rest of the line is the name.
      inSection = SameTextIgnoringCase(line.substr(1, line.find(']') - 1), section);
      continue;
    }
    size_t eq = line.find('=');
    if (inSection && eq != std::string::npos && SameTextIgnoringCase(line.substr(0, eq), key)) {
      // Only the first "=" divides, so "a=b=c" gives "b=c" for key "a".
      std::string value = line.substr(eq + 1);
      return value.substr(0, kLongestPath);
    }
  }
  return "";
}

bool FakeProfile::Write(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
  // Counts attempts, so refused writes are included.
  ++writes;
  if ((refusingFile.empty() || refusingFile == file) && (refuse.count("*") || refuse.count(section + "/" + key)))
    return false;
  std::string path = FullPath(file);
  if (fs_.Refuses(path)) return false;
  std::vector<std::string> lines;
  bool utf16 = false;
  if (fs_.Exists(path)) {
    // As on Windows: neither a directory nor a read-only file takes the write.
    if (fs_.IsDir(path) || (fs_.Attributes(path) & kReadOnly)) return false;
    utf16 = IsUtf16(fs_.Content(path));
    lines = SplitLines(Decode(fs_.Content(path)));
  }
  // Find the section, then the key inside it.
  long sectionAt = -1, keyAt = -1, sectionEnd = static_cast<long>(lines.size());
  for (long i = 0; i < static_cast<long>(lines.size()); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '[') {
      // The next header closes the found section; without one it runs to the end of the file.
      if (sectionAt >= 0) { sectionEnd = i; break; }
      if (SameTextIgnoringCase(line.substr(1, line.find(']') - 1), section)) sectionAt = i;
      continue;
    }
    size_t eq = line.find('=');
    if (sectionAt >= 0 && eq != std::string::npos && SameTextIgnoringCase(line.substr(0, eq), key)) keyAt = i;
  }
  std::string entry = key + "=" + value;
  if (sectionAt < 0) {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  } else if (keyAt >= 0) {
    lines[keyAt] = entry;
  } else {
    // After the last non-empty line of the section.
    long at = sectionEnd;
    while (at - 1 > sectionAt && lines[at - 1].empty()) --at;
    // With "[A]", "x=1", "", "[B]" the section ends at 3 and the position steps back to 2, which
    // keeps the blank line before "[B]".
    lines.insert(lines.begin() + at, entry);
  }
  std::string content;
  for (const auto& l : lines) content += l + "\r\n";
  // Looked up before AddFile stores the file anew, so an existing file keeps its attributes.
  int attributes = fs_.Exists(path) ? fs_.Attributes(path) : kArchive;
  fs_.AddFile(path, Encode(fs_, content, utf16), attributes);
  return true;
}

}  // namespace pelvar::fakes
