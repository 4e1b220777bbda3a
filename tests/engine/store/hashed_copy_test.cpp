#include "engine/store/hashed_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/numbered_error.h"
#include "engine/store/fail_safe_copy.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {
namespace {

using fakes::FakeFileSystem;

const char* const kSource = "C:\\Data\\b.txt";
const char* const kTarget = "D:\\Safe\\b.txt";
constexpr std::size_t kBlock = 16;

class HashedCopyTest : public ::testing::Test {
 protected:
  HashedCopyTest() {
    fs.blockSize = kBlock;
    fs.AddDir("D:\\Safe");
  }
  FakeFileSystem fs;
};

// The hash taken from the blocks as they are written is the hash of the
// copy's bytes, whatever their length against the block.
TEST_F(HashedCopyTest, HashOfTheBlocksWrittenIsTheHashOfTheCopysBytes) {
  const struct {
    const char* what;
    std::size_t length;
  } kLengths[] = {{"empty", 0}, {"one byte", 1}, {"a block", kBlock}, {"a block and one", kBlock + 1},
                  {"many blocks", kBlock * 37 + 5}};
  for (const auto& c : kLengths) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    for (std::size_t i = 0; i < c.length; ++i) bytes += static_cast<char>('a' + i % 23);
    fs.AddFile(kSource, bytes);
    fs.Remove(kTarget);
    const std::optional<CopyHash> hash = HashedCopy(fs, kSource, kTarget, false);
    ASSERT_TRUE(hash.has_value());
    EXPECT_EQ(fs.Content(kTarget), bytes);
    EXPECT_EQ(*hash, HashOfBytes(bytes));
    EXPECT_TRUE(hash->known);
  }
}

TEST_F(HashedCopyTest, ANameTakenIsLeftUnlessOverwriting) {
  fs.AddFile(kSource, "new");
  fs.AddFile(kTarget, "old");
  EXPECT_FALSE(HashedCopy(fs, kSource, kTarget, false).has_value());
  EXPECT_EQ(fs.Content(kTarget), "old");
  EXPECT_EQ(HashedCopy(fs, kSource, kTarget, true), HashOfBytes("new"));
  EXPECT_EQ(fs.Content(kTarget), "new");
}

// A source written while it is read is read again; the copy and its hash
// are those of the read that saw it still.
TEST_F(HashedCopyTest, ASourceWrittenWhileReadIsReadAgainUpToThreeTimes) {
  for (int changes = 1; changes <= kReadsAgainWhenChanging; ++changes) {
    SCOPED_TRACE(changes);
    fs.AddFile(kSource, "log line");
    fs.Remove(kTarget);
    fs.ChangeWhileRead(kSource, changes);
    const std::optional<CopyHash> hash = HashedCopy(fs, kSource, kTarget, false);
    ASSERT_TRUE(hash.has_value());
    const std::string now = fs.Content(kSource);
    EXPECT_EQ(now, "log line" + std::string(changes, '+'));
    EXPECT_EQ(fs.Content(kTarget), now);
    EXPECT_EQ(*hash, HashOfBytes(now));
    EXPECT_EQ(fs.LastWrite(kTarget), fs.LastWrite(kSource));
  }
}

TEST_F(HashedCopyTest, ASourceStillChangingFailsAsTheSourcesAndLeavesNoCopy) {
  fs.AddFile(kSource, "busy");
  fs.ChangeWhileRead(kSource, kReadsAgainWhenChanging + 1);
  try {
    HashedCopy(fs, kSource, kTarget, false);
    FAIL() << "a torn copy passed";
  } catch (const NumberedError& e) {
    EXPECT_EQ(e.Number(), kPathFileAccess);
    EXPECT_TRUE(e.OnSource());
    EXPECT_EQ(e.Description(), kChangedWhileReadText);
  }
  EXPECT_FALSE(fs.Exists(kTarget));
}

// The fail-safe copy hands the hash on, and a check before the move sees
// the same hash and can stop the copy taking its name.
TEST_F(HashedCopyTest, FailSafeCopyGivesTheHashAndAFailedCheckLeavesTheOldCopy) {
  fs.AddFile(kSource, "new bytes");
  fs.AddFile(kTarget, "old bytes");
  FailSafeCopy copy(fs, "D:\\Safe\\");
  copy.Begin();
  CopyHash seen;
  EXPECT_EQ(copy.Copy(kSource, kTarget, [&](const CopyHash& h) { seen = h; }), HashOfBytes("new bytes"));
  EXPECT_EQ(seen, HashOfBytes("new bytes"));
  fs.AddFile(kSource, "other bytes");
  EXPECT_THROW(copy.Copy(kSource, kTarget, [](const CopyHash&) { throw NumberedError(kDeviceIO); }), NumberedError);
  EXPECT_EQ(fs.Content(kTarget), "new bytes");
  EXPECT_TRUE(fs.FilesUnder("D:\\Safe\\~Vuvuver.tmp").empty());
  copy.End();
}

}  // namespace
}  // namespace pelvar
