// Reads a built PelvarBackup.exe back and checks how Windows will start it:
// the manifest's execution level and supported systems (no file
// virtualization, the current behaviour of each Windows version), and for the
// 32-bit build the large-address-aware flag.
//   usage: exe_image_check --width=32|64 PATH [--width=... PATH ...]
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/image/pe_image.h"

namespace {

using pelvar::image::PeImage;

// Kept in lower case because Problems lowers each Id it finds before these are looked up.
const char* const kSupportedOs[] = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
};

std::string Lower(std::string s) {
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The opening tags `<name ...>` of the document, each as its text.
std::vector<std::string> Tags(const std::string& xml, const std::string& name) {
  std::vector<std::string> tags;
  const std::string open = "<" + name;
  for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const char after = at + open.size() < xml.size() ? xml[at + open.size()] : '>';
    // A longer name that merely begins the same is passed over, so "<supportedOSx" does not count
    // as "supportedOS".
    if (!std::isspace(static_cast<unsigned char>(after)) && after != '/' && after != '>') continue;
    // The ">" itself is left out; when there is none, the length is so large that the tag takes
    // the rest of the text.
    tags.push_back(xml.substr(at, xml.find('>', at) - at));
  }
  return tags;
}

// The value of attribute `name` in one tag, "" when it has none.
std::string Attribute(const std::string& tag, const std::string& name) {
  // The leading space keeps "level" from matching the end of a longer attribute name. The value is
  // found only in double quotes right after the equals sign.
  const std::string key = " " + name + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size();
  return tag.substr(from, tag.find('"', from) - from);
}

// Gathers the failed checks instead of stopping at the first, so one run reports them together; an
// empty result means the image passed. A missing manifest ends it early, since the later checks
// read its text.
std::vector<std::string> Problems(const PeImage& image, int width) {
  std::vector<std::string> problems;
  const std::uint16_t machine = width == 32 ? pelvar::image::kMachineI386 : pelvar::image::kMachineAmd64;
  if (image.machine != machine) problems.push_back("machine is not the " + std::to_string(width) + "-bit one");
  const bool largeAddressAware = image.characteristics & pelvar::image::kLargeAddressAware;
  if (width == 32 && !largeAddressAware) problems.push_back("not large-address-aware");
  if (!image.manifest) {
    problems.push_back("no manifest resource");
    return problems;
  }
  const std::string& xml = *image.manifest;
  const std::vector<std::string> levels = Tags(xml, "requestedExecutionLevel");
  // The count is tested first, so levels[0] is read only when there is exactly one tag.
  if (levels.size() != 1 || Attribute(levels[0], "level") != "asInvoker")
    problems.push_back("no single requestedExecutionLevel level=\"asInvoker\"");
  std::set<std::string> ids;
  for (const std::string& tag : Tags(xml, "supportedOS")) ids.insert(Lower(Attribute(tag, "Id")));
  for (const char* id : kSupportedOs)
    if (!ids.count(id)) problems.push_back(std::string("no supportedOS ") + id);
  if (xml.find("urn:schemas-microsoft-com:compatibility.v1") == std::string::npos)
    problems.push_back("supportedOS outside the compatibility namespace");
  return problems;
}

}  // namespace

// Walks the arguments in order: a width holds for the paths after it until another replaces it.
// Returns 0 when every checked image passes and 1 when at least one fails. A path without a valid
// width before it ends the run at once with 2, even after earlier paths were checked; having no
// path at all also gives 2.
int main(int argc, char** argv) {
  int width = 0, checked = 0, failed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--width=", 0) == 0) {
      width = std::stoi(arg.substr(8));
      continue;
    }
    if (width != 32 && width != 64) {
      std::cerr << "exe_image_check: --width=32 or --width=64 before " << arg << "\n";
      return 2;
    }
    std::ifstream in(arg, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    std::vector<std::string> problems;
    // A file that cannot be opened also yields no bytes, so it shares this message with an empty
    // one.
    if (bytes.empty()) {
      problems.push_back("cannot read the file");
    } else if (auto image = pelvar::image::ReadPeImage(bytes, &why)) {
      problems = Problems(*image, width);
    } else {
      problems.push_back(why);
    }
    ++checked;
    for (const std::string& p : problems) std::cerr << "exe_image_check: " << arg << ": " << p << "\n";
    if (!problems.empty()) ++failed;
    else std::cout << "exe_image_check: " << arg << ": " << width << "-bit, asInvoker, supportedOS Vista to 11"
                   << (width == 32 ? ", large-address-aware" : "") << "\n";
  }
  if (checked == 0) {
    std::cerr << "usage: exe_image_check --width=32|64 PATH ...\n";
    return 2;
  }
  return failed == 0 ? 0 : 1;
}
