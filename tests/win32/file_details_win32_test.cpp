// The restore's file-system calls on real files: a listing with each
// entry's length, last-write time and attributes, and a last-write time set.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/numbered_error.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/utf16_win32.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// Reads the time straight from Windows, so the listing is checked against a second source. The two
// 32-bit halves are joined into one count of 100 ns steps; if the read fails, the test is marked
// failed and 0 comes back.
FileTime TimeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  EXPECT_TRUE(GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) << path;
  return (static_cast<FileTime>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// The pointer leads into the caller's vector and holds only while that vector lives unchanged.
// Names are compared exactly, case included, and a missing one gives nullptr.
const FileDetails* Named(const std::vector<FileDetails>& entries, const std::string& name) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const FileDetails& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

// 2021-06-01 12:00:00 UTC, to the 100 ns.
constexpr FileTime kThen = 132670512000000000ull + 1234567;

class FileDetailsWin32Test : public ::testing::Test {
 protected:
  TempDir dir;
  FileSystemWin32 fs;
};

TEST_F(FileDetailsWin32Test, AListingGivesEachEntrysLengthTimeAndAttributes) {
  ASSERT_TRUE(WriteBytes(dir / "five.txt", "12345"));
  ASSERT_TRUE(WriteBytes(dir / "hidden.txt", "h"));
  ASSERT_TRUE(SetFileAttributesW(WidePath(dir / "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  testing::MakeDir(dir / "sub");
  // Set after the bytes are written, since writing would move the time again.
  fs.SetLastWriteTime(dir / "five.txt", kThen);

  const std::vector<FileDetails> all = fs.ListDetails(dir / "*", ListFilter::kEverything);
  const FileDetails* five = Named(all, "five.txt");
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->length, 5);
  EXPECT_EQ(five->lastWrite, kThen);
  EXPECT_EQ(five->lastWrite, TimeOf(dir / "five.txt"));
  // Only these two bits are tested, because Windows may set others, such as the archive bit, on a
  // new file.
  EXPECT_EQ(five->attributes & (kDirectory | kHidden), 0);
  ASSERT_NE(Named(all, "hidden.txt"), nullptr);
  EXPECT_NE(Named(all, "hidden.txt")->attributes & kHidden, 0);
  ASSERT_NE(Named(all, "sub"), nullptr);
  EXPECT_NE(Named(all, "sub")->attributes & kDirectory, 0);
  // The filters are List's.
  const std::vector<FileDetails> plain = fs.ListDetails(dir / "*", ListFilter::kPlainFiles);
  // The hidden file and the folder drop out, which leaves one entry.
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].name, "five.txt");
  // A name without wildcards: that file alone; a missing one or folder: nothing.
  ASSERT_EQ(fs.ListDetails(dir / "FIVE.TXT", ListFilter::kEverything).size(), 1u);
  EXPECT_TRUE(fs.ListDetails(dir / "none.txt", ListFilter::kEverything).empty());
  EXPECT_TRUE(fs.ListDetails(dir / "nowhere\\*", ListFilter::kEverything).empty());
}

TEST_F(FileDetailsWin32Test, ATimeIsSetOnLongUnicodePathsAndReadOnlyFilesAndACopyKeepsIt) {
  // The two folder names and their backslashes take 242 bytes and the file name 13 more, so with
  // the temporary directory in front the path passes 260. The size counts UTF-8 bytes, not
  // characters.
  const std::string deep = dir / (std::string(120, 'd') + "\\" + std::string(120, 'e') + "\\");
  testing::MakeDir(dir / std::string(120, 'd'));
  testing::MakeDir(deep);
  const std::string name = deep + "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.txt";  // "été €.txt"
  ASSERT_GT(name.size(), 260u);
  ASSERT_TRUE(WriteBytes(name, "summer"));
  ASSERT_TRUE(SetFileAttributesW(WidePath(name).c_str(), FILE_ATTRIBUTE_READONLY));
  // Windows refuses to open a read-only file for writing data but still lets its times be changed
  // through attribute access. The call must succeed with the flag set, and the listing below shows
  // that the flag is still there.
  fs.SetLastWriteTime(name, kThen);
  const std::vector<FileDetails> entries = fs.ListDetails(deep + "*", ListFilter::kPlainFiles);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.txt");
  EXPECT_EQ(entries[0].lastWrite, kThen);
  EXPECT_NE(entries[0].attributes & kReadOnly, 0);

  fs.Copy(name, dir / "copy.txt");
  // The copy carries the source's last-write time, not the moment of copying.
  EXPECT_EQ(TimeOf(dir / "copy.txt"), kThen);
  // Windows won't delete a file while it is read-only, so the flag is cleared before the directory
  // is torn down.
  ASSERT_TRUE(SetFileAttributesW(WidePath(name).c_str(), FILE_ATTRIBUTE_NORMAL));

  // Setting a time on a missing file must throw file not found; returning quietly counts as a
  // failure.
  try {
    fs.SetLastWriteTime(dir / "none.txt", kThen);
    ADD_FAILURE() << "a missing file took a time";
  } catch (const NumberedError& e) {
    EXPECT_EQ(e.Number(), kFileNotFound);
  }
}

}  // namespace
}  // namespace pelvar
