/*
 * Parses a Windows executable held in a string and returns its machine, flags and manifest.
 * Control runs straight down the format: DOS header, PE signature, file header, optional header,
 * section table, then the resource tree, with offsets found at one step leading to the next.
 * Addresses in the loaded image are turned into file offsets through the section table. A header
 * that fails its check gives a reason and no image, while an executable without resources is a
 * success with no manifest.
 */
#include "tests/image/pe_image.h"

#include <vector>

namespace pelvar::image {
namespace {

constexpr std::uint32_t kResourceDirectory = 2;  // index among the data directories
constexpr std::uint32_t kRtManifest = 24;
constexpr std::uint32_t kSubdirectory = 0x80000000u;

// Little-endian view of the caller's string. It keeps a reference, so the string must outlive it.
// Integer reads past the end yield zero bytes instead of failing, so a caller that must tell a
// short file from real zeros asks Has first.
class Bytes {
 public:
  explicit Bytes(const std::string& bytes) : b_(bytes) {}
  // Subtracting after the first test keeps a huge `at` or `n` from wrapping round, as at + n
  // could.
  bool Has(std::uint64_t at, std::uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }
  std::uint16_t U16(std::uint64_t at) const { return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8); }
  std::uint32_t U32(std::uint64_t at) const { return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
  std::string Slice(std::uint64_t at, std::uint64_t n) const { return b_.substr(at, n); }

 private:
  std::uint32_t U8(std::uint64_t at) const { return at < b_.size() ? static_cast<unsigned char>(b_[at]) : 0; }
  const std::string& b_;
};

struct Section {
  std::uint32_t rva, size, fileOffset;
};

}  // namespace

std::optional<PeImage> ReadPeImage(const std::string& data, std::string* why) {
  auto fail = [&](const char* what) -> std::optional<PeImage> {
    if (why) *why = what;
    return std::nullopt;
  };
  const Bytes b(data);
  if (!b.Has(0, 0x40) || b.U16(0) != 0x5A4D) return fail("no MZ header");
  const std::uint32_t nt = b.U32(0x3C);
  if (!b.Has(nt, 24) || b.U32(nt) != 0x00004550) return fail("no PE signature");
  PeImage image;
  const std::uint64_t fileHeader = nt + 4;
  image.machine = b.U16(fileHeader);
  const std::uint16_t sectionCount = b.U16(fileHeader + 2);
  const std::uint16_t optionalSize = b.U16(fileHeader + 16);
  image.characteristics = b.U16(fileHeader + 18);

  const std::uint64_t optional = fileHeader + 20;
  if (!b.Has(optional, optionalSize)) return fail("optional header cut short");
  const std::uint16_t magic = b.U16(optional);
  // The fixed fields take 112 bytes in PE32+ (0x20B) and 96 in PE32 (0x10B). Any other magic adds
  // 0, which the next line detects.
  const std::uint64_t directories = optional + (magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0);
  if (directories == optional) return fail("unknown optional header");
  // The count is the last fixed field, just before the directories. With 2 or fewer there is no
  // entry at index 2, hence no manifest.
  const std::uint32_t directoryCount = b.U32(directories - 4);
  if (directoryCount <= kResourceDirectory) return image;
  const std::uint32_t resourceRva = b.U32(directories + 8 * kResourceDirectory);
  if (resourceRva == 0) return image;

  std::vector<Section> sections;
  const std::uint64_t sectionTable = optional + optionalSize;
  if (!b.Has(sectionTable, 40ull * sectionCount)) return fail("section table cut short");
  for (std::uint16_t i = 0; i < sectionCount; ++i) {
    const std::uint64_t s = sectionTable + 40ull * i;
    const std::uint32_t virtualSize = b.U32(s + 8), rawSize = b.U32(s + 16);
    // The larger size counts: virtual 0x1234 and raw 0x1400 cover 0x1400 bytes.
    sections.push_back({b.U32(s + 12), virtualSize > rawSize ? virtualSize : rawSize, b.U32(s + 20)});
  }
  // Address 0x3010 in a section at 0x3000 with file offset 0x1800 gives 0x1810. The result can
  // still lie past the end of the file, so callers check it with Has.
  auto offsetOf = [&](std::uint32_t rva) -> std::optional<std::uint64_t> {
    for (const Section& s : sections)
      if (rva >= s.rva && rva - s.rva < s.size) return std::uint64_t{s.fileOffset} + (rva - s.rva);
    return std::nullopt;
  };
  const std::optional<std::uint64_t> root = offsetOf(resourceRva);
  if (!root) return fail("resource directory outside every section");

  // The tree's levels are type, name and language; the manifest is the first
  // entry of type 24 on the way down.
  auto entryWithId = [&](std::uint64_t directory, std::optional<std::uint32_t> id) -> std::optional<std::uint32_t> {
    if (!b.Has(directory, 16)) return std::nullopt;
    // A directory is a 16-byte header, then 8-byte entries, named ones before numbered ones.
    // Without an id the first entry of either kind matches.
    const std::uint32_t named = b.U16(directory + 12), ids = b.U16(directory + 14);
    for (std::uint32_t i = 0; i < named + ids; ++i) {
      const std::uint64_t entry = directory + 16 + 8ull * i;
      if (!b.Has(entry, 8)) return std::nullopt;
      if (!id || b.U32(entry) == *id) return b.U32(entry + 4);
    }
    return std::nullopt;
  };
  std::optional<std::uint32_t> next = entryWithId(*root, kRtManifest);
  for (int level = 0; next && level < 2; ++level) {
    if (!(*next & kSubdirectory)) return fail("resource tree too shallow");
    // Tree offsets count from the root directory, not from the parent: 0x80000020 leads to root +
    // 0x20.
    next = entryWithId(*root + (*next & ~kSubdirectory), std::nullopt);
  }
  if (!next) return image;
  if (*next & kSubdirectory) return fail("resource tree too deep");
  const std::uint64_t dataEntry = *root + *next;
  if (!b.Has(dataEntry, 16)) return fail("resource data entry cut short");
  // Unlike the tree's offsets, the data entry holds an image address, so it goes through the
  // sections again.
  const std::optional<std::uint64_t> at = offsetOf(b.U32(dataEntry));
  const std::uint32_t size = b.U32(dataEntry + 4);
  if (!at || !b.Has(*at, size)) return fail("manifest outside the file");
  image.manifest = b.Slice(*at, size);
  return image;
}

}  // namespace pelvar::image
