/*
 * Checks how Win32 error codes turn into the program's numbered errors. A code with a counterpart
 * takes that number and its standard description. Another code keeps its own value and the
 * system's message text, unless that value is already one of the program's numbers; then
 * kUnmappedCodeOffset is added so the two can't be confused. The last test takes the same path
 * through the thread's last error and a throw.
 */
#include "platform/win32/error_map_win32.h"

#include <gtest/gtest.h>

namespace pelvar {
namespace {

struct MappedCase {
  DWORD code;
  int number;
};

TEST(ErrorMapWin32, MapsTheCodesTheProgramTellsApart) {
  // Several codes may share a number: a write-protected disk, a sharing violation and a lock
  // violation all give 70.
  const MappedCase cases[] = {
      {ERROR_FILE_NOT_FOUND, 53},    {ERROR_PATH_NOT_FOUND, 76},  {ERROR_BAD_NETPATH, 76},
      {ERROR_ACCESS_DENIED, 75},     {ERROR_FILE_EXISTS, 75},     {ERROR_ALREADY_EXISTS, 75},
      {ERROR_INVALID_DRIVE, 68},     {ERROR_WRITE_PROTECT, 70},   {ERROR_SHARING_VIOLATION, 70},
      {ERROR_LOCK_VIOLATION, 70},    {ERROR_NOT_READY, 71},       {ERROR_HANDLE_DISK_FULL, 61},
      {ERROR_DISK_FULL, 61},         {ERROR_CRC, 57},             {ERROR_SEEK, 57},
      {ERROR_WRITE_FAULT, 57},       {ERROR_READ_FAULT, 57},      {ERROR_INVALID_NAME, 52},
      {ERROR_BAD_PATHNAME, 52},
  };
  for (const auto& c : cases) {
    NumberedError e = ErrorFromWin32(c.code);
    EXPECT_EQ(e.Number(), c.number) << "code " << c.code;
    EXPECT_EQ(e.Description(), StandardDescription(c.number)) << "code " << c.code;
  }
}

TEST(ErrorMapWin32, AnyOtherCodeKeepsItsNumberWithThePlatformText) {
  // ERROR_INVALID_PARAMETER and ERROR_NOT_SUPPORTED are no number of the program's.
  for (DWORD code : {DWORD{ERROR_INVALID_PARAMETER}, DWORD{ERROR_NOT_SUPPORTED}}) {
    NumberedError e = ErrorFromWin32(code);
    EXPECT_EQ(e.Number(), static_cast<int>(code));
    ASSERT_FALSE(e.Description().empty()) << code;
    // System messages usually end in a full stop and a line break, which must be gone here. The
    // check for an empty text comes first because back() needs at least one character.
    char last = e.Description().back();
    EXPECT_TRUE(last != '\r' && last != '\n' && last != '.' && last != ' ') << e.Description();
  }
}

TEST(ErrorMapWin32, ARawCodeEqualToOneOfTheProgramsNumbersIsMovedAway) {
  // 6 ERROR_INVALID_HANDLE is not "overflow", 13 ERROR_INVALID_DATA not "type mismatch",
  // 57 ERROR_ADAP_HDW_ERR not "device I/O error", 70 ERROR_SHARING_PAUSED not "permission denied".
  for (DWORD code : {DWORD{6}, DWORD{13}, DWORD{52}, DWORD{57}, DWORD{68}, DWORD{70}, DWORD{71},
                     DWORD{75}, DWORD{76}, DWORD{0}}) {
    NumberedError e = ErrorFromWin32(code);
    // Raw 76 must come out as the offset plus 76, since plain 76 is what ERROR_PATH_NOT_FOUND maps
    // to. Zero is moved as well and gives the offset itself.
    EXPECT_EQ(e.Number(), kUnmappedCodeOffset + static_cast<int>(code)) << code;
    EXPECT_NE(e.Description(), StandardDescription(static_cast<int>(code))) << code;
  }
}

TEST(ErrorMapWin32, ThrowLastErrorThrowsTheMappedError) {
  // Set right before the throw, because another API call in between could replace the thread's
  // last error.
  SetLastError(ERROR_PATH_NOT_FOUND);
  try {
    ThrowLastError();
  } catch (const NumberedError& e) {
    EXPECT_EQ(e.Number(), 76);
    return;
  }
  FAIL() << "nothing thrown";
}

}  // namespace
}  // namespace pelvar
