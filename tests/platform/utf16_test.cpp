// The one UTF-8 / UTF-16 conversion and the long-path form.
#include "platform/win32/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace pelvar::utf16 {
namespace {

// The conversions are templates on the 16-bit character type. Fixing it to char16_t lets the tests
// use u"" literals.
std::u16string From(std::string_view text) { return FromUtf8<char16_t>(text); }
std::string To(std::u16string_view text) { return ToUtf8<char16_t>(text); }

struct RoundTrip {
  const char* what;
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf16Test, ValidTextConvertsBothWaysUnchanged) {
  // The zero case passes explicit lengths, because a plain literal would end at the zero. The last
  // row takes both sides of each change in length: U+007F and U+0080, U+07FF and U+0800, U+FFFF
  // and U+10000.
  const RoundTrip cases[] = {
      {"empty", "", u""},
      {"ASCII path", "C:\\Docs\\a.txt", u"C:\\Docs\\a.txt"},
      {"embedded zero kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two bytes (Greek, accented)", "\xCE\x95\xCE\xBB\xC3\xA9", u"\u0395\u03BB\u00E9"},
      {"three bytes (CJK)", "\xE6\x97\xA5\xE6\x9C\xAC.txt", u"\u65E5\u672C.txt"},
      {"four bytes: a surrogate pair (emoji)", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"edges of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80",
       u"\u007F\u0080\u07FF\u0800\uFFFF\xD800\xDC00"},
  };
  for (const RoundTrip& c : cases) {
    EXPECT_EQ(From(c.utf8), c.utf16) << c.what;
    EXPECT_EQ(To(c.utf16), c.utf8) << c.what;
  }
}

// A sequence cut short counts as one broken part: E6 97 at the end gives one U+FFFD. Bytes that
// cannot begin or continue a valid sequence count singly: 80 may not follow E0, so E0 80 AF gives
// three.
TEST(Utf16Test, BrokenUtf8BecomesOneReplacementPerBrokenPart) {
  struct Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  };
  // The split literal "a\x80" "b" is needed, since a hex escape would otherwise take the b as
  // another digit.
  const Case cases[] = {
      {"stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
      {"lead byte cut off at the end", "a\xE6\x97", u"a\uFFFD"},
      {"lead byte followed by ASCII", "\xE6" "ab", u"\uFFFDab"},
      {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes never in UTF-8", "\xFE\xFF", u"\uFFFD\uFFFD"},
      {"8-bit text is not UTF-8", "caf\xE9", u"caf\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(From(c.utf8), c.utf16) << c.what;
}

// Windows file names may hold unpaired surrogates, and a replacement character in their place
// would name a different file.
TEST(Utf16Test, LoneSurrogatesOfFileNamesComeBackAsTheSameUnits) {
  const std::u16string names[] = {
      std::u16string(u"a") + char16_t(0xD800) + u"b",  // high without low
      std::u16string(u"a") + char16_t(0xDC00),          // low without high
      std::u16string(1, char16_t(0xDE00)) + char16_t(0xD83D),  // a pair the wrong way round
  };
  for (const std::u16string& name : names) {
    std::string utf8 = To(name);
    EXPECT_EQ(From(utf8), name);
    // A zero byte would cut the name short wherever it is passed on as a C string.
    EXPECT_EQ(utf8.find('\0'), std::string::npos);
  }
  // 0xD800 packed in the three-byte pattern: bits 1101, 100000 and 000000 become ED, A0 and 80.
  EXPECT_EQ(To(std::u16string(1, char16_t(0xD800))), "\xED\xA0\x80");
}

TEST(Utf16Test, LongPathFormOnlyForLongAbsolutePaths) {
  // This one component makes a path long by itself, so the cases below differ only in the kind of
  // path.
  const std::u16string deep(260, u'x');
  struct Case {
    const char* what;
    std::u16string path;
    std::u16string form;
  };
  const Case cases[] = {
      {"short drive path unchanged", u"C:\\Docs\\a.txt", u"C:\\Docs\\a.txt"},
      {"empty unchanged", u"", u""},
      {"long drive path", u"C:\\" + deep, u"\\\\?\\C:\\" + deep},
      {"long network path", u"\\\\server\\share\\" + deep, u"\\\\?\\UNC\\server\\share\\" + deep},
      {"already long form", u"\\\\?\\C:\\" + deep, u"\\\\?\\C:\\" + deep},
      {"device form", u"\\\\.\\C:\\" + deep, u"\\\\.\\C:\\" + deep},
      {"relative stays relative", deep + u"\\a", deep + u"\\a"},
      {"drive-relative stays", u"C:" + deep, u"C:" + deep},
      {"root-relative stays", u"\\" + deep, u"\\" + deep},
      {"slashes, doubled separators, dots", u"d:/a//./b\\..\\" + deep + u"\\",
       u"\\\\?\\d:\\a\\" + deep + u"\\"},
      {"dot-dot stops at the drive", u"C:\\..\\..\\" + deep, u"\\\\?\\C:\\" + deep},
      {"dot-dot stops at the share", u"\\\\srv\\share\\..\\..\\" + deep,
       u"\\\\?\\UNC\\srv\\share\\" + deep},
      {"wildcards kept", u"C:\\" + deep + u"\\*.*", u"\\\\?\\C:\\" + deep + u"\\*.*"},
  };
  for (const Case& c : cases) EXPECT_EQ(LongPathForm(c.path), c.form) << c.what;
}

TEST(Utf16Test, LongPathFormStartsWhereThePlainFormEnds) {
  // "C:\" is 3 units, so this path has kLongPathFrom - 1 of them and the one below exactly
  // kLongPathFrom, the first length to get the prefix.
  std::u16string below = u"C:\\" + std::u16string(kLongPathFrom - 4, u'x');
  std::u16string at = below + u"y";
  EXPECT_EQ(LongPathForm(below), below);
  EXPECT_EQ(LongPathForm(at), u"\\\\?\\" + at);
}

}  // namespace
}  // namespace pelvar::utf16
