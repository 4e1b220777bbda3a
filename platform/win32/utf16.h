#pragma once
// UTF-8 (the program's text) to and from UTF-16 (the wide Win32 functions'
// text), and the long-path form of a path. Portable on purpose: the rules are
// tested natively as well as under Wine.
//
// Names the file system holds may carry a lone surrogate, which no UTF-8 text
// can spell. Such a unit is kept as its own three-byte sequence (the
// "WTF-8" convention) and read back as the same unit, so every listed name
// converts back to the name on disk. Bytes that are no UTF-8 at all become
// U+FFFD, one for each maximal broken part.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelvar::utf16 {

inline constexpr char32_t kReplacement = 0xFFFD;

namespace detail {

inline bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point at `text[i]`, advancing `i`; U+FFFD for a broken sequence
// (then `i` stops at the byte that broke it).
inline char32_t Decode(std::string_view text, size_t& i) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int more;
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;  // no overlong forms; ED A0..BF (surrogates) are kept
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return kReplacement;
  }
  for (int k = 0; k < more; ++k) {
    if (i >= text.size()) return kReplacement;
    unsigned char c = byte(i);
    if (k == 0 ? (c < low || c > high) : !Continuation(c)) return kReplacement;
    value = (value << 6) | (c & 0x3F);
    ++i;
  }
  return value;
}

}  // namespace detail

// Unit is char16_t, or wchar_t where that is 16 bits wide (Windows).
template <typename Unit>
std::basic_string<Unit> FromUtf8(std::string_view text) {
  static_assert(sizeof(Unit) == 2, "UTF-16 units are 16 bits wide");
  std::basic_string<Unit> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = detail::Decode(text, i);
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<Unit>(0xD800 + (c >> 10)));
      out.push_back(static_cast<Unit>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<Unit>(c));
    }
  }
  return out;
}

template <typename Unit>
std::string ToUtf8(std::basic_string_view<Unit> text) {
  static_assert(sizeof(Unit) == 2, "UTF-16 units are 16 bits wide");
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char16_t>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      char32_t next = static_cast<char16_t>(text[i + 1]);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        ++i;
      }
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Paths from this length on (in UTF-16 units) get the long-path form: the
// plain form stops at 260 with the terminating zero, and a directory at 248.
inline constexpr size_t kLongPathFrom = 248;

// The `\\?\` form of a long absolute path: `\\?\C:\...` for a drive path,
// `\\?\UNC\server\share\...` for a network path. That form is taken
// literally by the system, so the path is first put in the shape the plain
// form would have given it: '/' read as '\', repeated separators merged, "."
// and ".." resolved. Short paths, relative paths and paths already in a
// `\\?\` or `\\.\` form come back unchanged.
template <typename Unit>
std::basic_string<Unit> LongPathForm(std::basic_string<Unit> path) {
  using String = std::basic_string<Unit>;
  if (path.size() < kLongPathFrom) return path;
  for (Unit& u : path)
    if (u == Unit('/')) u = Unit('\\');
  const auto sep = [&](size_t at) { return at < path.size() && path[at] == Unit('\\'); };
  if (sep(0) && sep(1) && path.size() > 3 && (path[2] == Unit('?') || path[2] == Unit('.')) && sep(3))
    return path;

  String root;
  size_t rest;
  const bool drive = path.size() >= 3 && path[1] == Unit(':') && sep(2) &&
                     ((path[0] >= Unit('A') && path[0] <= Unit('Z')) ||
                      (path[0] >= Unit('a') && path[0] <= Unit('z')));
  if (drive) {
    root = String{Unit('\\'), Unit('\\'), Unit('?'), Unit('\\'), path[0], Unit(':')};
    rest = 2;
  } else if (sep(0) && sep(1) && !sep(2)) {
    root = String{Unit('\\'), Unit('\\'), Unit('?'), Unit('\\'), Unit('U'), Unit('N'), Unit('C')};
    rest = 1;  // server and share become the first two parts below
  } else {
    return path;
  }

  // The parts after the root; ".." never climbs above the drive, or above
  // the share of a network path.
  const size_t fixed = drive ? 0 : 2;
  String out = root;
  std::vector<size_t> starts;  // where each kept part begins in `out`
  for (size_t i = rest; i <= path.size();) {
    size_t end = path.find(Unit('\\'), i);
    if (end == String::npos) end = path.size();
    String part = path.substr(i, end - i);
    const bool dot = part.size() == 1 && part[0] == Unit('.');
    const bool dotdot = part.size() == 2 && part[0] == Unit('.') && part[1] == Unit('.');
    if (dotdot) {
      if (starts.size() > fixed) {
        out.resize(starts.back());
        starts.pop_back();
      }
    } else if (!part.empty() && !dot) {
      starts.push_back(out.size());
      out += Unit('\\');
      out += part;
    }
    i = end + 1;
  }
  // A trailing separator is kept: "C:\dir\" names the directory, as given.
  if (sep(path.size() - 1) || starts.empty()) out += Unit('\\');
  return out;
}

}  // namespace pelvar::utf16
