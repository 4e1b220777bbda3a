#include "tests/fakes/fake_profile.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace pelvar::fakes {

namespace {
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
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
  for (const std::string& line : SplitLines(fs_.Content(path))) {
    if (!line.empty() && line[0] == '[') {
      inSection = SameText(line.substr(1, line.find(']') - 1), section);
      continue;
    }
    size_t eq = line.find('=');
    if (inSection && eq != std::string::npos && SameText(line.substr(0, eq), key)) {
      std::string value = line.substr(eq + 1);
      return value.substr(0, kLongestProfileValue);
    }
  }
  return "";
}

bool FakeProfile::Write(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
  ++writes;
  if ((refusingFile.empty() || refusingFile == file) && (refuse.count("*") || refuse.count(section + "/" + key)))
    return false;
  std::string path = FullPath(file);
  std::vector<std::string> lines;
  if (fs_.Exists(path)) {
    // As on Windows: neither a directory nor a read-only file takes the write.
    if (fs_.IsDir(path) || (fs_.Attributes(path) & kReadOnly)) return false;
    lines = SplitLines(fs_.Content(path));
  }
  // Find the section, then the key inside it.
  long sectionAt = -1, keyAt = -1, sectionEnd = static_cast<long>(lines.size());
  for (long i = 0; i < static_cast<long>(lines.size()); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '[') {
      if (sectionAt >= 0) { sectionEnd = i; break; }
      if (SameText(line.substr(1, line.find(']') - 1), section)) sectionAt = i;
      continue;
    }
    size_t eq = line.find('=');
    if (sectionAt >= 0 && eq != std::string::npos && SameText(line.substr(0, eq), key)) keyAt = i;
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
    lines.insert(lines.begin() + at, entry);
  }
  std::string content;
  for (const auto& l : lines) content += l + "\r\n";
  int attributes = fs_.Exists(path) ? fs_.Attributes(path) : kArchive;
  fs_.AddFile(path, content, attributes);
  return true;
}

}  // namespace pelvar::fakes
