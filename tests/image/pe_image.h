#pragma once
// A Windows executable read back from its bytes, on any host: the header
// fields and the manifest resource that decide how Windows starts it.
#include <cstdint>
#include <optional>
#include <string>

namespace pelvar::image {

struct PeImage {
  std::uint16_t machine = 0;          // 0x14C i386, 0x8664 x86-64
  std::uint16_t characteristics = 0;  // the file header's flags
  std::optional<std::string> manifest;  // the RT_MANIFEST resource, when there is one
};

inline constexpr std::uint16_t kMachineI386 = 0x14C;
inline constexpr std::uint16_t kMachineAmd64 = 0x8664;
inline constexpr std::uint16_t kLargeAddressAware = 0x20;

// None when `bytes` is not a PE image this reader understands; `why` says what is wrong.
std::optional<PeImage> ReadPeImage(const std::string& bytes, std::string* why);

}  // namespace pelvar::image
