// The release PelvarBackup.exe as it ships: its version resource read back
// through the version API, and no symbols or debug information left in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/installer/package_files_win32.h"

namespace pelvar::installer {
namespace {

// The whole version resource as one block, or an empty vector when the file has none or it cannot
// be read.
std::vector<unsigned char> VersionBlock(const std::string& exe) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
  std::vector<unsigned char> block(size);
  if (size == 0 || !GetFileVersionInfoA(exe.c_str(), 0, size, block.data())) block.clear();
  return block;
}

// Looks only in the string table for language 0409 and code page 04B0; a name stored under another
// table counts as missing. The "(missing)" text makes a failed comparison explain itself.
std::string VersionString(std::vector<unsigned char>& block, const std::string& name) {
  char* value = nullptr;
  UINT length = 0;
  std::string path = "\\StringFileInfo\\040904B0\\" + name;
  if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
    return "(missing)";
  // The length includes the closing zero: "1.0.0" is reported as 6 and copied as 5 characters. The
  // guard keeps a length of 0 from wrapping round.
  return std::string(value, length > 0 ? length - 1 : 0);
}

TEST(ReleaseExe, CarriesTheVersionResource) {
  ASSERT_TRUE(FileExists(Given().exe)) << Given().exe;
  std::vector<unsigned char> block = VersionBlock(Given().exe);
  ASSERT_FALSE(block.empty()) << "no version resource in " << Given().exe;

  struct Case {
    const char* name;
    std::string value;
  };
  // Both version strings must equal the version given on the command line, so a resource left
  // behind by a version change fails here.
  for (const Case& c : {Case{"ProductName", "Pelvar Backup"}, Case{"FileDescription", "Pelvar Backup"},
                        Case{"ProductVersion", Given().version}, Case{"FileVersion", Given().version},
                        Case{"OriginalFilename", "PelvarBackup.exe"}}) {
    EXPECT_EQ(VersionString(block, c.name), c.value) << c.name;
  }

  // This pointer leads into `block`, so the vector must stay alive and unchanged while it is used.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  char numbers[64];
  // Each half holds two 16-bit numbers: version 1.2.3 has 0x00010002 in MS and 3 in the high word
  // of LS. The fourth number, the low word of LS, is not compared.
  std::snprintf(numbers, sizeof numbers, "%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(fixed->dwFileVersionMS)),
                static_cast<unsigned long>(LOWORD(fixed->dwFileVersionMS)),
                static_cast<unsigned long>(HIWORD(fixed->dwFileVersionLS)));
  EXPECT_EQ(numbers, Given().version);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// Stripped: no COFF symbol table, and so no long section names (".debug_info"
// and its kind are written as "/4", "/19", ... into that table).
TEST(ReleaseExe, IsStripped) {
  std::string image = ReadFile(Given().exe);
  ASSERT_GT(image.size(), 0x200u) << Given().exe;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
  ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
  // The header offset comes from the file itself, so it is checked before the pointer below is
  // read through.
  ASSERT_LT(static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS), image.size());
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image.data() + dos->e_lfanew);
  ASSERT_EQ(nt->Signature, IMAGE_NT_SIGNATURE);
  EXPECT_EQ(nt->FileHeader.PointerToSymbolTable, 0u);
  EXPECT_EQ(nt->FileHeader.NumberOfSymbols, 0u);

  // The macro steps over the optional header by the size the file states, so the table is found in
  // 32-bit and 64-bit programs alike.
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  // The entire section table has to lie inside the bytes read, or the loop would run past the
  // string.
  ASSERT_LE(reinterpret_cast<const char*>(section + nt->FileHeader.NumberOfSections),
            image.data() + image.size());
  for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
    // A section name fills 8 bytes and has no closing zero when it uses them all, so the length is
    // capped there.
    std::string name(reinterpret_cast<const char*>(section[i].Name),
                     strnlen(reinterpret_cast<const char*>(section[i].Name), IMAGE_SIZEOF_SHORT_NAME));
    EXPECT_NE(name[0], '/') << "section " << name << " names a symbol-table string";
    // rfind from position 0 can match only at the start, so this refuses the prefix and not the
    // text further on in a name.
    EXPECT_NE(name.rfind(".debug", 0), 0u) << "section " << name;
  }
}

}  // namespace
}  // namespace pelvar::installer
