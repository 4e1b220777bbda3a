// Names beyond the ANSI code page and paths beyond MAX_PATH, on real files
// through the real platform: the file functions one by one and a whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/run/copy_run.h"
#include "engine/run/run_log.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/utf16_win32.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The names as the file system holds them, spelt in UTF-16 here so that the
// check does not go through the program's own conversion.
const std::wstring kGreek = L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC.txt";  // Ελληνικά.txt
const std::wstring kCjk = L"\u65E5\u672C.txt";                                          // 日本.txt
const std::wstring kEmoji = L"\U0001F600 smile.txt";
const std::wstring kPlainA = L"a.txt", kPlainZ = L"z.txt";

// The names in a directory, as the wide listing gives them.
std::vector<std::wstring> NamesOnDisk(const std::wstring& dir) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

bool MakeFileW(const std::wstring& path, const std::string& content) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) != 0;
  return CloseHandle(h) && ok;
}

class UnicodePathsWin32Test : public ::testing::Test {
 protected:
  void RunJob() {
    CopyRun run(fs, clock, prompter, view, root / "Windows\\");
    run.Run(job);
  }
  TempDir root;
  FileSystemWin32 fs;
  ClockWin32 clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  BackupJob job;
};

// Names made in this order; the plain ones after the others must not be
// lost behind them.
TEST_F(UnicodePathsWin32Test, EveryNameIsListedCopiedUnderItsOwnNameAndLogged) {
  testing::MakeDir(root / "Docs");
  testing::MakeDir(root / "Safe");
  testing::MakeDir(root / "Windows");
  const std::wstring docs = Wide(root / "Docs");
  const std::vector<std::wstring> names = {kGreek, kCjk, kEmoji, kPlainA, kPlainZ};
  for (const std::wstring& name : names) ASSERT_TRUE(MakeFileW(docs + L"\\" + name, Utf8(name)));

  std::vector<std::string> listed = fs.List(root / "Docs\\*.*", ListFilter::kPlainFiles);
  std::vector<std::string> expected;
  for (const std::wstring& name : names) expected.push_back(Utf8(name));
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);

  job.entries = {root / "Docs\\*.*"};
  job.destinationDir = root / "Safe\\";
  job.saveLog = true;
  RunJob();

  std::vector<std::wstring> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(NamesOnDisk(Wide(root / "Safe")), sorted);
  for (const std::wstring& name : names)
    EXPECT_EQ(ReadBytes(root / ("Safe\\" + Utf8(name))), Utf8(name));
  EXPECT_TRUE(prompter.shown.empty()) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(view.labels[14].rfind("Copied 5 files, ", 0), 0u) << view.labels[14];

  // The names do not fit the code page: the whole log is UTF-8, marked.
  const std::string log = ReadBytes(root / "Windows\\Log Vuvuver.txt");
  EXPECT_EQ(log.rfind(kUtf8ByteOrderMark, 0), 0u);
  for (const std::wstring& name : names) {
    const std::string line = root / ("Docs\\" + Utf8(name)) + " --> " + (root / ("Safe\\" + Utf8(name))) +
                             ", status: Ok!\r\n";
    EXPECT_NE(log.find(line), std::string::npos) << Utf8(name);
  }
}

TEST_F(UnicodePathsWin32Test, NamesThatFitTheCodePageKeepAnEightBitLog) {
  testing::MakeDir(root / "Safe");
  testing::MakeDir(root / "Windows");
  ASSERT_TRUE(MakeFileW(Wide(root.Path()) + L"caf\u00E9.txt", "x"));
  job.entries = {root / "caf\xC3\xA9.txt"};
  job.destinationDir = root / "Safe\\";
  job.saveLog = true;
  RunJob();
  EXPECT_EQ(ReadBytes(root / "Safe\\caf\xC3\xA9.txt"), "x");
  // The test prefix's ANSI code page is 1252: é is the byte E9.
  const std::string log = ReadBytes(root / "Windows\\Log Vuvuver.txt");
  EXPECT_EQ(log.rfind("Initializing backup at ", 0), 0u);
  EXPECT_NE(log.find("caf\xE9.txt --> "), std::string::npos) << log;
}

// A path of `length` characters under `base`, made of directories of at
// most 60 characters (each name must also fit the host's file system).
std::string DeepPath(const std::string& base, size_t length, const std::string& last) {
  std::string path = base;
  char letter = 'a';
  for (size_t room; (room = length - path.size() - last.size()) > 0;) {
    // Each directory takes its name and a backslash; none may be left empty.
    size_t part = room <= 61 ? room - 1 : (room == 62 ? 59 : 60);
    path += std::string(part, letter++);
    testing::MakeDir(path);
    path += "\\";
  }
  return path + last;
}

TEST_F(UnicodePathsWin32Test, LongSourceAndDestinationPathsWorkForEveryOperation) {
  testing::MakeDir(root / "Windows");
  const std::string source = DeepPath(root / "", 300, "source.txt");
  ASSERT_EQ(source.size(), 300u);
  ASSERT_TRUE(WriteBytes(source, "deep content"));
  const std::string target = DeepPath(root / "", 270, "");
  ASSERT_EQ(target.size(), 270u);
  ASSERT_EQ(target.back(), '\\');

  const std::string dir = source.substr(0, source.size() - std::string("source.txt").size());
  EXPECT_EQ(fs.List(dir + "*.*", ListFilter::kPlainFiles), std::vector<std::string>{"source.txt"});
  EXPECT_EQ(fs.List(source, ListFilter::kPlainFiles), std::vector<std::string>{"source.txt"});
  EXPECT_EQ(fs.FileLength(source), 12);
  fs.SetAttributes(source, kReadOnly);
  EXPECT_EQ(fs.GetAttributes(source) & kReadOnly, kReadOnly);
  fs.SetAttributes(source, 0);
  EXPECT_EQ(fs.GetAttributes(source) & kReadOnly, 0);

  // A whole run: the source, the 270-character destination and the log.
  job.entries = {source, dir + "*.*"};
  job.destinationDir = target;
  job.saveLog = true;
  RunJob();
  EXPECT_TRUE(prompter.shown.empty()) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(ReadBytes(target + "source.txt"), "deep content");
  EXPECT_EQ(view.labels[14].rfind("Copied 2 files, ", 0), 0u) << view.labels[14];
  EXPECT_NE(ReadBytes(root / "Windows\\Log Vuvuver.txt").find(source + " --> " + target + "source.txt"),
            std::string::npos);

  // Rename, replace, text file and delete on long names.
  fs.Rename(target + "source.txt", target + "renamed.txt");
  fs.Copy(source, target + "second.txt");
  fs.Replace(target + "second.txt", target + "renamed.txt");
  EXPECT_EQ(fs.List(target + "*.*", ListFilter::kPlainFiles), std::vector<std::string>{"renamed.txt"});
  auto text = fs.CreateText(target + "\xE6\x97\xA5\xE6\x9C\xAC.log");
  text->Write("written");
  text->Close();
  EXPECT_EQ(ReadBytes(target + "\xE6\x97\xA5\xE6\x9C\xAC.log"), "written");
  fs.Delete(target + "renamed.txt");
  fs.Delete(target + "\xE6\x97\xA5\xE6\x9C\xAC.log");
  EXPECT_TRUE(fs.List(target + "*.*", ListFilter::kPlainFiles).empty());
}

TEST(FileSystemWin32Ansi, TextInTheCodePageOfEightBitFiles) {
  FileSystemWin32 fs;
  struct Case {
    const char* what;
    std::string text;
    std::string bytes;
    bool exact;
  };
  // The test prefix's ANSI code page is 1252.
  const Case cases[] = {
      {"ASCII", "C:\\Docs\\a.txt", "C:\\Docs\\a.txt", true},
      {"empty", "", "", true},
      {"accented letters", "caf\xC3\xA9 \xC3\x9C", "caf\xE9 \xDC", true},
      {"euro sign (0x80 in 1252)", "\xE2\x82\xAC", "\x80", true},
      {"CJK", "a\xE6\x97\xA5\xE6\x9C\xAC", "a??", false},
      {"Greek: no look-alike letters", "\xCE\x91", "?", false},
      // One '?' or two, one for each half of the pair: either way no letter.
      {"emoji", "\xF0\x9F\x98\x80", "", false},
  };
  for (const Case& c : cases) {
    AnsiText ansi = fs.ToAnsi(c.text);
    if (c.bytes.empty() && !c.text.empty())
      EXPECT_EQ(ansi.bytes.find_first_not_of('?'), std::string::npos) << c.what;
    else
      EXPECT_EQ(ansi.bytes, c.bytes) << c.what;
    EXPECT_EQ(ansi.exact, c.exact) << c.what;
  }
}

TEST(ProfileWin32Unicode, ReadsEightBitAndUtf16FilesAndKeepsTheirEncoding) {
  TempDir dir;
  ProfileWin32 profile;
  const std::string cafe = "C:\\caf\xC3\xA9\\*.*";
  const std::string nihon = "C:\\\xE6\x97\xA5\xE6\x9C\xAC\\*.*";

  // 8-bit: é is read from its code-page byte and written back as that byte.
  const std::string ansi = dir / "ansi.ini";
  ASSERT_TRUE(WriteBytes(ansi, "[Entries]\r\n0=C:\\caf\xE9\\*.*\r\n"));
  EXPECT_EQ(profile.Read(ansi, "Entries", "0"), cafe);
  ASSERT_TRUE(profile.Write(ansi, "Entries", "1", cafe));
  EXPECT_EQ(ReadBytes(ansi), "[Entries]\r\n0=C:\\caf\xE9\\*.*\r\n1=C:\\caf\xE9\\*.*\r\n");

  // A file that starts with the UTF-16LE mark stays UTF-16LE and holds any name.
  const std::string wide = dir / "wide.ini";
  ASSERT_TRUE(WriteBytes(wide, "\xFF\xFE"));
  ASSERT_TRUE(profile.Write(wide, "Entries", "0", nihon));
  ASSERT_TRUE(profile.Write(wide, "Entries", "1", cafe));
  EXPECT_EQ(profile.Read(wide, "Entries", "0"), nihon);
  EXPECT_EQ(profile.Read(wide, "Entries", "1"), cafe);
  const std::string bytes = ReadBytes(wide);
  const std::wstring text = L"[Entries]\r\n0=C:\\\u65E5\u672C\\*.*\r\n1=C:\\caf\u00E9\\*.*\r\n";
  EXPECT_EQ(bytes, std::string("\xFF\xFE") +
                       std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
}

// Two names are one file's exactly when the folded forms agree, beyond
// ASCII too: otherwise a second file of a run would overwrite the first.
TEST_F(UnicodePathsWin32Test, FoldedNamesAgreeWithTheFileSystem) {
  struct Pair {
    std::wstring made, asked;
  };
  const Pair pairs[] = {
      {L"notes.txt", L"NOTES.TXT"},
      {L"\u00E9t\u00E9.txt", L"\u00C9T\u00C9.TXT"},                        // été / ÉTÉ
      {L"\u03C9mega.txt", L"\u03A9MEGA.txt"},                              // ωmega / ΩMEGA
      {L"\u0436\u0443\u043A.txt", L"\u0416\u0423\u041A.TXT"},              // жук / ЖУК
      {L"\u00E9.txt", L"e.txt"},                                          // é / e: two files
      {L"stra\u00DFe.txt", L"STRASSE.txt"},                                // straße / STRASSE: two files
      {L"\U0001F600.txt", L"\U0001F601.txt"},                              // two emoji: two files
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(Utf8(pair.made) + " / " + Utf8(pair.asked));
    TempDir dir;
    ASSERT_TRUE(MakeFileW(Wide(dir.Path()) + pair.made, "x"));
    const bool oneFile = GetFileAttributesW((Wide(dir.Path()) + pair.asked).c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(fs.FoldCase(Utf8(pair.made)) == fs.FoldCase(Utf8(pair.asked)), oneFile);
  }
}

TEST_F(UnicodePathsWin32Test, AccentedNamesThatDifferInCaseAreBothKept) {
  testing::MakeDir(root / "A");
  testing::MakeDir(root / "B");
  testing::MakeDir(root / "Safe");
  testing::MakeDir(root / "Windows");
  const std::wstring lower = L"\u00E9t\u00E9.txt", upper = L"\u00C9T\u00C9.TXT";  // été, ÉTÉ
  ASSERT_TRUE(MakeFileW(Wide(root / "A\\") + lower, "from A"));
  ASSERT_TRUE(MakeFileW(Wide(root / "B\\") + upper, "from B"));
  job.entries = {root / "A\\*.*", root / "B\\*.*"};
  job.destinationDir = root / "Safe\\";
  RunJob();

  const std::wstring numbered = L"\u00C9T\u00C9 (2).TXT";
  EXPECT_EQ(NamesOnDisk(Wide(root / "Safe")), (std::vector<std::wstring>{numbered, lower}));  // \u00C9 sorts first
  EXPECT_EQ(ReadBytes(root / ("Safe\\" + Utf8(lower))), "from A");
  EXPECT_EQ(ReadBytes(root / ("Safe\\" + Utf8(numbered))), "from B");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find(" -> " + root / ("Safe\\" + Utf8(numbered))), std::string::npos)
      << prompter.shown[0].text;
}

}  // namespace
}  // namespace pelvar
