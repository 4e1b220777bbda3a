/*
 * Hashes bytes with XXH128, in blocks through a CopyHasher or whole in one call, and turns hashes
 * into hex text and back. The same bytes give the same hash however they are split. Even zero
 * bytes give a known hash.
 */
#include "engine/store/copy_hash.h"

#define XXH_INLINE_ALL
#include "xxhash.h"

namespace pelvar {

struct CopyHasher::State {
  XXH3_state_t* xxh = XXH3_createState();
  ~State() { XXH3_freeState(xxh); }
};

CopyHasher::CopyHasher() : state_(std::make_unique<State>()) {
  if (!state_->xxh) throw std::bad_alloc();
  // A newly created state is not ready for updates until it is reset.
  Reset();
}

CopyHasher::~CopyHasher() = default;

void CopyHasher::Reset() { XXH3_128bits_reset(state_->xxh); }

void CopyHasher::Add(const void* bytes, std::size_t size) {
  if (size > 0) XXH3_128bits_update(state_->xxh, bytes, size);
}

CopyHash CopyHasher::Hash() const {
  // The digest leaves the state as it is, so more bytes may follow.
  const XXH128_hash_t h = XXH3_128bits_digest(state_->xxh);
  return CopyHash{h.high64, h.low64, true};
}

CopyHash HashOfBytes(std::string_view bytes) {
  const XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
  return CopyHash{h.high64, h.low64, true};
}

std::string HashText(const CopyHash& hash) {
  if (!hash.known) return std::string();
  static const char kDigits[] = "0123456789abcdef";
  std::string text(32, '0');
  // Big-endian, the high half first: the canonical form.
  for (int i = 0; i < 16; ++i) {
    // Lowest digit last: a high half of 0x1f puts 'f' at 15 and '1' at 14, zeros before them.
    text[15 - i] = kDigits[(hash.high >> (4 * i)) & 0xF];
    text[31 - i] = kDigits[(hash.low >> (4 * i)) & 0xF];
  }
  return text;
}

bool ReadHashText(std::string_view text, CopyHash* hash) {
  *hash = CopyHash();
  if (text.empty()) return true;
  if (text.size() != 32) return false;
  // Filled apart, so a bad digit midway leaves `*hash` not known.
  CopyHash read;
  for (size_t i = 0; i < 32; ++i) {
    const char c = text[i];
    std::uint64_t digit;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint64_t>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint64_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint64_t>(c - 'A' + 10);
    else return false;
    std::uint64_t& half = i < 16 ? read.high : read.low;
    // Sixteen shifts of four bits fill a half exactly: "1f" gives 1, then 31.
    half = (half << 4) | digit;
  }
  read.known = true;
  *hash = read;
  return true;
}

}  // namespace pelvar
