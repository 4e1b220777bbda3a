/*
 * Checks the copy hash against known texts, both taken in one go with HashOfBytes and fed in
 * blocks to a CopyHasher, and checks that ReadHashText reads those texts back and refuses
 * malformed ones.
 */
#include "engine/store/copy_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace pelvar {
namespace {

// Expected texts as Debian's `xxhsum -H2` prints them for the same bytes.
struct Known {
  const char* what;
  std::string bytes;
  const char* text;
};

const Known kKnown[] = {
    {"empty", "", "99aa06d3014798d86001c324468d497f"},
    {"one byte", "a", "a96faf705af16834e6c632b61e964e1f"},
    {"a word", "Backup", "ac764c95debe8aeaa04f59d605ea1259"},
    {"a MiB of x", std::string(1 << 20, 'x'), "5b5eaa274f30aaa311ea1c8ad3937333"},
};

TEST(CopyHash, MatchesXxhsumWholeAndInBlocksOfAnySize) {
  CopyHasher hasher;
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(HashText(HashOfBytes(k.bytes)), k.text);
    // Blocks of 7 do not divide the MiB evenly: 149796 of them leave 4 bytes for a last, shorter
    // one.
    for (size_t block : {size_t{1}, size_t{7}, size_t{4096}, size_t{1} << 20}) {
      // One hasher serves every case, so without the reset the bytes of the previous round would
      // count too.
      hasher.Reset();
      for (size_t at = 0; at < k.bytes.size(); at += block) hasher.Add(k.bytes.data() + at, std::min(block, k.bytes.size() - at));
      EXPECT_EQ(HashText(hasher.Hash()), k.text) << "blocks of " << block;
    }
  }
}

TEST(CopyHash, TextReadBackAndRefused) {
  CopyHash hash;
  ASSERT_TRUE(ReadHashText("A96FAF705AF16834E6C632B61E964E1F", &hash));
  EXPECT_EQ(hash, HashOfBytes("a"));
  EXPECT_EQ(HashText(hash), "a96faf705af16834e6c632b61e964e1f");
  // Empty text is accepted and means that no hash is known; it is not an error.
  ASSERT_TRUE(ReadHashText("", &hash));
  EXPECT_FALSE(hash.known);
  EXPECT_EQ(HashText(hash), "");
  // 31 digits, 33 digits, and two of the right length with one character that is no hex digit.
  for (const char* bad : {"a96faf705af16834e6c632b61e964e1", "a96faf705af16834e6c632b61e964e1fa",
                          "g96faf705af16834e6c632b61e964e1f", " 96faf705af16834e6c632b61e964e1f"}) {
    EXPECT_FALSE(ReadHashText(bad, &hash)) << bad;
    EXPECT_FALSE(hash.known);
  }
}

}  // namespace
}  // namespace pelvar
