/*
 * Runs ProfileWin32 against real INI files. The first three tests use a temporary folder: what
 * Write stores, Read must give back, up to kLongestPath characters, and a write that cannot land
 * must return false. The last test passes a name without a folder and expects the file in the
 * directory WindowsDirectory reports.
 */
#include "platform/win32/profile_win32.h"

#include <gtest/gtest.h>

#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using testing::ReadBytes;
using testing::TempDir;

TEST(ProfileWin32, WrittenKeysReadBackAndMissingOnesReadEmpty) {
  TempDir dir;
  const std::string ini = dir / "Job.ini";
  ProfileWin32 profile;
  EXPECT_EQ(profile.Read(ini, "When", "AlwaysAt"), "");  // no file yet

  ASSERT_TRUE(profile.Write(ini, "When", "AlwaysAt", "07:30"));
  ASSERT_TRUE(profile.Write(ini, "When", "Default", "False"));
  ASSERT_TRUE(profile.Write(ini, "Entries", "0", "C:\\Docs\\*.*"));
  ASSERT_TRUE(profile.Write(ini, "Entries", "1", ""));
  EXPECT_EQ(profile.Read(ini, "When", "AlwaysAt"), "07:30");
  EXPECT_EQ(profile.Read(ini, "When", "Default"), "False");
  EXPECT_EQ(profile.Read(ini, "Entries", "0"), "C:\\Docs\\*.*");
  // An empty value and a missing key look the same.
  EXPECT_EQ(profile.Read(ini, "Entries", "1"), "");
  EXPECT_EQ(profile.Read(ini, "Entries", "2"), "");
  EXPECT_EQ(profile.Read(ini, "Nowhere", "0"), "");

  // Rewriting a key replaces its value; the file is the profile format.
  ASSERT_TRUE(profile.Write(ini, "When", "AlwaysAt", "???"));
  EXPECT_EQ(profile.Read(ini, "When", "AlwaysAt"), "???");
  // Looks at the raw bytes, since Read alone would also agree with a Write that stored the keys in
  // some other format.
  const std::string text = ReadBytes(ini);
  EXPECT_NE(text.find("[When]"), std::string::npos) << text;
  EXPECT_NE(text.find("AlwaysAt=???"), std::string::npos) << text;
}

// Up to the longest path the program takes, whatever the first buffer's size.
TEST(ProfileWin32, LongValuesComeBackWholeUpToTheLongestPath) {
  TempDir dir;
  const std::string ini = dir / "Job.ini";
  ProfileWin32 profile;
  for (size_t length : {size_t{254}, size_t{255}, size_t{300}, size_t{510}, size_t{511}, size_t{512},
                        size_t{2100}, kLongestPath, kLongestPath + 1, kLongestPath + 100}) {
    std::string value;
    // Cycling through a to z makes a shifted or repeated piece show up, which a run of one letter
    // would hide.
    for (size_t i = 0; i < length; ++i) value += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(profile.Write(ini, "Entries", "0", value));
    // substr leaves values up to kLongestPath whole; the last two lengths, 1 and 100 over, must
    // both come back cut to exactly kLongestPath.
    EXPECT_EQ(profile.Read(ini, "Entries", "0"), value.substr(0, kLongestPath)) << length;
  }
}

TEST(ProfileWin32, RefusedWriteReportsFalse) {
  TempDir dir;
  ProfileWin32 profile;
  // The folder "gone" is never made, so the file has nowhere to go.
  EXPECT_FALSE(profile.Write(dir / "gone\\Job.ini", "Log", "Save", "True"));
}

TEST(ProfileWin32, BareFileNameLivesInTheWindowsDirectory) {
  ProfileWin32 profile;
  const std::string windows = profile.WindowsDirectory();
  ASSERT_FALSE(windows.empty());
  EXPECT_NE(windows.back(), '\\');
  DWORD attributes = GetFileAttributesA(windows.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << windows;
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << windows;

  // The process id keeps test runs going on at the same time from sharing one file.
  const std::string name = "pelvar_profile_" + std::to_string(GetCurrentProcessId()) + ".ini";
  const std::string full = windows + "\\" + name;
  ASSERT_TRUE(profile.Write(name, "Destiny", "Dir", "D:\\Safe"));
  EXPECT_EQ(profile.Read(name, "Destiny", "Dir"), "D:\\Safe");
  EXPECT_EQ(profile.Read(full, "Destiny", "Dir"), "D:\\Safe");
  EXPECT_NE(ReadBytes(full).find("Dir=D:\\Safe"), std::string::npos);
  // This file lies outside any TempDir, so the test has to delete it itself.
  DeleteFileA(full.c_str());
}

}  // namespace
}  // namespace pelvar
