// The program's own copy against the platform's: every failure gives the
// number (and the side, source or destination) the platform's copy gave,
// so the error policy answers as it always did; and what only the program's
// copy does, read a file another program is writing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/base/numbered_error.h"
#include "engine/store/copy_hash.h"
#include "platform/win32/file_system_win32.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using testing::MakeDir;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

struct Failure {
  int number = 0;  // 0: no failure
  bool onSource = false;
  bool operator==(const Failure& o) const { return number == o.number && onSource == o.onSource; }
};

std::ostream& operator<<(std::ostream& out, const Failure& f) {
  return out << f.number << (f.onSource ? " (source)" : " (destination)");
}

Failure FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const NumberedError& e) {
    return {e.Number(), e.OnSource()};
  }
  return {};
}

class BlockCopyWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteBytes(dir / "a.txt", "the bytes of a"));
    MakeDir(dir / "dst");
    MakeDir(dir / "dst\\folder.txt");
  }
  void TearDown() override {
    for (HANDLE h : held_) CloseHandle(h);
  }
  // Another handle on `path`, as another program holds it.
  void Hold(const std::string& path, DWORD access, DWORD share) {
    HANDLE h = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    held_.push_back(h);
  }
  Failure Old(const std::string& from, const std::string& to, bool overwrite) {
    return FailureOf([&] {
      if (overwrite)
        fs.Copy(from, to);
      else
        fs.CopyIfAbsent(from, to);
    });
  }
  Failure New(const std::string& from, const std::string& to, bool overwrite) {
    return FailureOf([&] { fs.CopyInBlocks(from, to, overwrite, nullptr, nullptr); });
  }

  TempDir dir;
  FileSystemWin32 fs;
  std::vector<HANDLE> held_;
};

TEST_F(BlockCopyWin32Test, EveryFailureHasTheNumberAndSideOfThePlatformsCopy) {
  const struct Case {
    const char* what;
    std::string from, to;
    Failure expected;
    bool takenName = false;  // to a new name, a taken name is no failure: nothing is copied
  } kCases[] = {
      {"the source is gone", dir / "gone.txt", dir / "dst\\gone.txt", {kFileNotFound, true}},
      {"the source's folder is gone", dir / "nothere\\a.txt", dir / "dst\\a.txt", {kPathNotFound, true}},
      {"the destination's folder is gone", dir / "a.txt", dir / "nothere\\a.txt", {kPathNotFound, false}},
      {"a folder stands at the destination", dir / "a.txt", dir / "dst\\folder.txt", {kPathFileAccess, false}, true},
      {"a name the file system refuses", dir / "a.txt", dir / "dst\\a<b>.txt", {kBadFileName, false}},
      {"the source is a folder", dir / "dst", dir / "dst\\copy.txt", {kPathFileAccess, true}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (bool overwrite : {false, true}) {
      SCOPED_TRACE(overwrite ? "overwriting" : "to a new name");
      const Failure old = Old(c.from, c.to, overwrite);
      EXPECT_EQ(New(c.from, c.to, overwrite), old);
      EXPECT_EQ(old, c.takenName && !overwrite ? Failure{} : c.expected);
    }
  }
}

TEST_F(BlockCopyWin32Test, AFileHeldWithoutSharingRefusesBothCopiesAlike) {
  Hold(dir / "a.txt", GENERIC_READ | GENERIC_WRITE, 0);
  const Failure old = Old(dir / "a.txt", dir / "dst\\a.txt", false);
  EXPECT_EQ(old, (Failure{kPermissionDenied, true}));
  EXPECT_EQ(New(dir / "a.txt", dir / "dst\\a.txt", false), old);
  EXPECT_EQ(GetFileAttributesA((dir / "dst\\a.txt").c_str()), INVALID_FILE_ATTRIBUTES) << "a part was left";
}

// A log being written, a database that lets others read: the platform's
// copy refuses it (it shares reading only), the program's reads it.
TEST_F(BlockCopyWin32Test, AFileAnotherProgramWritesButLetsOthersReadIsCopied) {
  Hold(dir / "a.txt", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ);
  FileSystem::SourceStamps stamps;
  CopyHasher hasher;
  ASSERT_TRUE(fs.CopyInBlocks(dir / "a.txt", dir / "dst\\a.txt", false,
                              [&](const char* bytes, std::size_t size) { hasher.Add(bytes, size); }, &stamps));
  EXPECT_EQ(ReadBytes(dir / "dst\\a.txt"), "the bytes of a");
  EXPECT_EQ(hasher.Hash(), HashOfBytes("the bytes of a"));
  EXPECT_EQ(stamps.opened, stamps.read);
  EXPECT_EQ(stamps.opened.length, 14);
}

// Time, attributes and bytes as the platform's copy leaves them, in blocks
// of a MiB and what is left over.
TEST_F(BlockCopyWin32Test, TheCopyKeepsTheSourcesTimeAttributesAndBytesAcrossBlocks) {
  std::string big((3 << 20) + 17, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
  ASSERT_TRUE(WriteBytes(dir / "big.bin", big));
  ASSERT_TRUE(SetFileAttributesA((dir / "big.bin").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  std::size_t blocks = 0, largest = 0;
  CopyHasher hasher;
  ASSERT_TRUE(fs.CopyInBlocks(dir / "big.bin", dir / "dst\\big.bin", false,
                              [&](const char* bytes, std::size_t size) {
                                ++blocks;
                                largest = std::max(largest, size);
                                hasher.Add(bytes, size);
                              },
                              nullptr));
  fs.Copy(dir / "big.bin", dir / "dst\\platform.bin");
  EXPECT_EQ(ReadBytes(dir / "dst\\big.bin"), big);
  EXPECT_EQ(hasher.Hash(), HashOfBytes(big));
  EXPECT_EQ(blocks, 4u);
  EXPECT_EQ(largest, std::size_t{1} << 20);
  EXPECT_EQ(fs.Stamp(dir / "dst\\big.bin"), fs.Stamp(dir / "dst\\platform.bin"));
  EXPECT_EQ(fs.GetAttributes(dir / "dst\\big.bin"), fs.GetAttributes(dir / "dst\\platform.bin"));
  EXPECT_EQ(fs.GetAttributes(dir / "dst\\big.bin") & (kReadOnly | kHidden), kReadOnly | kHidden);
  // A name taken is left as it is.
  EXPECT_FALSE(fs.CopyInBlocks(dir / "a.txt", dir / "dst\\big.bin", false, nullptr, nullptr));
  EXPECT_EQ(ReadBytes(dir / "dst\\big.bin"), big);
}

// A full disk for real (the small drive the test script mounts), where there is one.
TEST_F(BlockCopyWin32Test, AFullDiskFailsBothCopiesWithSixtyOne) {
  const char* drive = std::getenv("PELVAR_FULL_DRIVE");
  if (!drive) GTEST_SKIP() << "no small drive mounted";
  std::string big(1 << 20, 'x');
  ASSERT_TRUE(WriteBytes(dir / "big.bin", big));
  const std::string target = std::string(drive) + "\\block_copy_full.bin";
  const Failure old = Old(dir / "big.bin", target, true);
  DeleteFileA(target.c_str());
  EXPECT_EQ(old, (Failure{kDiskFull, false}));
  EXPECT_EQ(New(dir / "big.bin", target, true), old);
  DeleteFileA(target.c_str());
}

}  // namespace
}  // namespace pelvar
