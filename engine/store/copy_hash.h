#pragma once
// The hash of a copy's bytes: XXH128 (XXH3, 128 bits), taken from the bytes
// as they are written, so that no file is read a second time for it. It is
// there to find damage (a bad sector, a dropped write), not to withstand an
// attacker, and it is fast enough to stay out of every run's time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pelvar {

struct CopyHash {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  bool known = false;  // false: no hash recorded (a copy of before the hashes)

  bool operator==(const CopyHash& o) const { return known == o.known && high == o.high && low == o.low; }
  bool operator!=(const CopyHash& o) const { return !(*this == o); }
};

// The canonical form, as `xxhsum -H2` prints it: 32 lower-case hex digits;
// empty for a hash that is not known.
std::string HashText(const CopyHash& hash);
// Reads that form (either case). The empty text is a hash not known; false
// for any other text.
bool ReadHashText(std::string_view text, CopyHash* hash);

// The hash of bytes handed over a block at a time.
class CopyHasher {
 public:
  CopyHasher();
  ~CopyHasher();
  CopyHasher(const CopyHasher&) = delete;
  CopyHasher& operator=(const CopyHasher&) = delete;

  // Starts again with no bytes.
  void Reset();
  void Add(const void* bytes, std::size_t size);
  // The hash of every byte added since the last Reset.
  CopyHash Hash() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The hash of `bytes` whole.
CopyHash HashOfBytes(std::string_view bytes);

}  // namespace pelvar
