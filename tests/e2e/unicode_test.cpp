// Names beyond the ANSI code page through the whole program: the directory and
// file lists show them, +Directory and +Files(s) add them, the save keeps them
// (UTF-16 settings file), a restart shows them again and a run copies them.
// And a settings file of an older copy (8-bit, an accented entry) still loads
// and is saved back 8-bit.
#include <algorithm>

#include "platform/win32/utf16_win32.h"
#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

const std::string kNihon = "\xE6\x97\xA5\xE6\x9C\xAC";               // 日本
const std::string kPhoto = "\xE5\x86\x99\xE7\x9C\x9F.txt";           // 写真.txt
const std::string kGreek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD.txt";  // Ελλην.txt
const std::string kEmoji = "\xF0\x9F\x98\x80.txt";
const std::string kFolder = "C:\\e2e\\uni\\" + kNihon;

// The text of a settings file, whichever of the two encodings it has.
std::string IniText(const std::string& bytes) {
  if (bytes.compare(0, 2, "\xFF\xFE") != 0) return bytes;
  std::wstring wide((bytes.size() - 2) / 2, L'\0');
  for (size_t i = 0; i < wide.size(); ++i)
    wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                   (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
  return Utf8(wide);
}

class UnicodeTest : public AppTest {
 protected:
  void Open(int dir_list, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      std::string shown;
      for (const std::string& item : app_.ListItems(dir_list)) shown += "  [" + item + "]\n";
      ASSERT_TRUE(app_.OpenDirItem(dir_list, n)) << "no item \"" << n << "\" in list " << dir_list
                                                 << "; it shows:\n" << shown;
    }
  }
  testing::AssertionResult ListBecomes(std::vector<std::string> want) {
    std::sort(want.begin(), want.end());
    std::vector<std::string> got;
    if (WaitUntil(
            [&] {
              got = app_.ListItems(ids::kList1);
              std::sort(got.begin(), got.end());
              return got == want;
            },
            5000))
      return testing::AssertionSuccess();
    auto f = testing::AssertionFailure() << "selection list:\n";
    for (const std::string& g : got) f << "  [" << g << "]\n";
    return f;
  }
};

TEST_F(UnicodeTest, CjkFolderAndFileAreShownAddedSavedShownAgainAndCopied) {
  const std::map<std::string, std::string> sources = {
      {kPhoto, "photo"}, {kGreek, "greek"}, {kEmoji, "emoji"}, {"a.txt", "plain a"}, {"z.txt", "plain z"}};
  std::map<std::string, std::string> tree = {{"dst\\", ""}};
  for (const auto& [name, content] : sources) tree["uni\\" + kNihon + "\\" + name] = content;
  ASSERT_TRUE(MakeTree(kRoot, tree));
  ASSERT_NO_FATAL_FAILURE(StartApp());
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000));

  // What: the CJK folder in the directory list, its files in the file list.
  ASSERT_TRUE(app_.SelectTab(1));
  ASSERT_NO_FATAL_FAILURE(Open(ids::kDir1, {"e2e", "uni", kNihon}));
  int photo = -1;
  ASSERT_TRUE(WaitUntil([&] { return (photo = app_.ListFind(ids::kFile1, kPhoto)) >= 0; }, 3000))
      << "the file list does not show " << kPhoto;
  for (const auto& kv : sources) EXPECT_GE(app_.ListFind(ids::kFile1, kv.first), 0) << kv.first;
  app_.ClickListItem(ids::kFile1, photo);
  ASSERT_TRUE(WaitUntil([&] { return app_.ListSelection(ids::kFile1).size() == 1; }, 3000));
  app_.Click(ids::kCommand5);  // +Files(s)
  ASSERT_TRUE(ListBecomes({kFolder + "\\" + kPhoto}));
  app_.Click(ids::kCommand4);  // +Directory
  const std::vector<std::string> entries = {kFolder + "\\" + kPhoto, kFolder + "\\*.*"};
  ASSERT_TRUE(ListBecomes(entries));
  EXPECT_TRUE(NoBox(300));

  // Where and When, then the save.
  ASSERT_TRUE(app_.SelectTab(2));
  ASSERT_NO_FATAL_FAILURE(Open(ids::kDir2, {"e2e", "dst"}));
  ASSERT_TRUE(WaitUntil([&] { return app_.Text(ids::kText1) == "C:\\e2e\\dst"; }, 3000));
  ASSERT_TRUE(app_.SelectTab(0));
  app_.ClickInto(ids::kMaskEdBox1);
  app_.Type(ids::kMaskEdBox1, "0317");
  ASSERT_TRUE(WaitUntil([&] { return app_.Text(ids::kMaskEdBox1) == "03:17"; }, 3000));
  app_.Click(ids::kCommand3);
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 5000)) << "not saved";
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(SettingsPath(), &bytes));
  EXPECT_EQ(bytes.compare(0, 2, "\xFF\xFE"), 0) << "the settings file is not UTF-16";
  StoredJob want;
  want.always_at = "03:17";
  want.dir = "C:\\e2e\\dst";
  want.entries = app_.ListItems(ids::kList1);
  EXPECT_EQ(FormatIni(ParseIni(IniText(bytes))), FormatIni(want.Lines()));

  // A new start shows the entries as they were and copies every file.
  app_.End();
  ASSERT_FALSE(app_.Running());
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_TRUE(ListBecomes(entries));
  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox("This will effectuate the backup now!\n\nConfirm?", IDYES));
  ASSERT_TRUE(WaitCopies("C:\\e2e\\dst", sources, 20000));
  ASSERT_TRUE(WaitRunLog(10000));
  std::vector<std::string> names;
  for (const auto& kv : sources) names.push_back(kv.first);
  std::vector<std::string> inDestination = names;
  inDestination.push_back("Index Vuvuver.txt");
  std::sort(names.begin(), names.end());
  std::sort(inDestination.begin(), inDestination.end());
  EXPECT_EQ(FilesIn("C:\\e2e\\dst"), inDestination);

  // The log is UTF-8, marked, and names every file (the photo twice: as a
  // file entry and through its folder).
  std::vector<std::string> rows;
  for (const std::string& name : names)
    rows.push_back(kFolder + "\\" + name + " --> C:\\e2e\\dst\\" + name);
  rows.push_back(kFolder + "\\" + kPhoto + " --> C:\\e2e\\dst\\" + kPhoto);
  EXPECT_TRUE(CheckRunLog(rows, 6, nullptr, true));
  EXPECT_TRUE(NoBox(300));
}

TEST_F(UnicodeTest, EightBitSettingsFileWithAnAccentedEntryLoadsAndIsSavedBackEightBit) {
  // é is the byte E9 in the prefix's ANSI code page (1252).
  ASSERT_TRUE(MakeTree(kRoot, {{"caf\xC3\xA9\\menu.txt", "m"}, {"dst\\", ""}}));
  StoredJob stored;
  stored.always_at = "03:17";
  stored.dir = "C:\\e2e\\dst";
  stored.entries = {"C:\\e2e\\caf\xE9\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(stored));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_TRUE(ListBecomes({"C:\\e2e\\caf\xC3\xA9\\*.*"}));

  app_.Click(ids::kCommand3);
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 5000)) << "not saved";
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(SettingsPath(), &bytes));
  EXPECT_EQ(FormatIni(ParseIni(bytes)), FormatIni(stored.Lines())) << "file on disk:\n" << bytes;
}

}  // namespace
}  // namespace pelvar::e2e
