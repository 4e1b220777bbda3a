// A restore from the command line with the real program: a tree backed up
// by it, then deleted, comes back from the backup folder's index with its
// bytes and last-write times, in place or into another folder; a file
// changed since is left as it is; a switch that is not one is named.
#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

const char* const kConfirm = "This will effectuate the backup now!\n\nConfirm?";
const char* const kSrc = "C:\\e2e\\src";
const char* const kDst = "C:\\e2e\\dst";

// Same-name files in folders three levels deep.
const std::map<std::string, std::string> kTree = {
    {"notes.txt", "top notes\r\n"},
    {"a\\notes.txt", "a notes\r\n"},
    {"a\\b\\notes.txt", "b notes\r\n"},
    {"a\\b\\c\\notes.txt", "c notes\r\n"},
    {"a\\b\\other.bin", std::string("bin\0ary\xFF", 8)},
    {"d\\Notes.TXT", "d notes\r\n"},
};

bool LastWrite(const std::string& path, FILETIME* time) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  *time = data.ftLastWriteTime;
  return true;
}

bool SetLastWrite(const std::string& path, const FILETIME& time) {
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = SetFileTime(h, nullptr, nullptr, &time) != 0;
  CloseHandle(h);
  return ok;
}

std::uint64_t Ticks(const FILETIME& t) { return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

class RestoreTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    DeleteFileA(RestoreLog().c_str());
  }
  void TearDown() override {
    AppTest::TearDown();
    DeleteFileA(RestoreLog().c_str());
  }
  static std::string RestoreLog() { return WindowsDir() + "Restore Vuvuver.txt"; }

  // The tree, each file with a last-write time of its own in the past, backed up by the program.
  void BackUpTheTree() {
    ASSERT_TRUE(MakeTree(kSrc, kTree));
    ASSERT_TRUE(MakeDirs(kDst));
    std::uint64_t hour = 0;
    for (const auto& [name, content] : kTree) {
      FILETIME t{};
      ASSERT_TRUE(LastWrite(std::string(kSrc) + "\\" + name, &t));
      const std::uint64_t older = Ticks(t) - (++hour) * 36000000000ull;
      t.dwLowDateTime = static_cast<DWORD>(older);
      t.dwHighDateTime = static_cast<DWORD>(older >> 32);
      ASSERT_TRUE(SetLastWrite(std::string(kSrc) + "\\" + name, t));
      times_[name] = older;
    }
    StoredJob job;
    job.always_at = "03:17";
    job.dir = kDst;
    job.entries = {"C:\\e2e\\src\\*.*", "C:\\e2e\\src\\a\\*.*", "C:\\e2e\\src\\a\\b\\*.*",
                   "C:\\e2e\\src\\a\\b\\c\\*.*", "C:\\e2e\\src\\d\\*.*"};
    ASSERT_NO_FATAL_FAILURE(WriteJob(job));
    ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
    app_.Click(ids::kCommand6);
    ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
    // The numbered names are told; whatever else is asked is a fault the run log shows.
    MessageBoxInfo box;
    ASSERT_TRUE(app_.AnswerBox(IDOK, &box, kBoxTimeoutMs));
    EXPECT_NE(box.text.find("have the same name"), std::string::npos) << box.text;
    ASSERT_TRUE(WaitRunLog(10000));
    app_.End();
    ASSERT_FALSE(app_.Running());
    ASSERT_EQ(FilesIn(kDst).size(), kTree.size() + 1);  // and the index
  }

  // Runs the program with `arguments`; its exit code, or -1 when it did not end.
  int RunProgram(const std::string& arguments) {
    App program;
    std::string error;
    EXPECT_TRUE(program.Start(AppPath(), arguments, &error)) << error;
    if (!program.WaitExit(60000)) return -1;
    return static_cast<int>(program.ExitCode());
  }

  // Every file of the tree under `root`, with its bytes and its time.
  void ExpectTreeIn(const std::string& root, const std::string& except = "") {
    for (const auto& [name, content] : kTree) {
      if (name == except) continue;
      const std::string path = root + "\\" + name;
      std::string bytes;
      ASSERT_TRUE(ReadFileBytes(path, &bytes)) << path;
      EXPECT_EQ(bytes, content) << path;
      FILETIME t{};
      ASSERT_TRUE(LastWrite(path, &t)) << path;
      EXPECT_EQ(Ticks(t), times_.at(name)) << path;
    }
  }

  std::map<std::string, std::uint64_t> times_;
};

TEST_F(RestoreTest, ADeletedTreeComesBackInPlaceAndIntoAFolder) {
  ASSERT_NO_FATAL_FAILURE(BackUpTheTree());
  RemoveTree(kSrc);
  EXPECT_EQ(RunProgram("/restore \"C:\\e2e\\dst\""), 0);
  ExpectTreeIn(kSrc);
  // Nothing else at the places: no temporary file or folder is left.
  EXPECT_EQ(FilesIn("C:\\e2e\\src\\a\\b"), (std::vector<std::string>{"notes.txt", "other.bin"}));
  std::string log;
  ASSERT_TRUE(ReadFileBytes(RestoreLog(), &log));
  EXPECT_EQ(log.rfind("\xEF\xBB\xBF" "Restore from C:\\e2e\\dst\\", 0), 0u) << log;
  EXPECT_NE(log.find("C:\\e2e\\src\\a\\b\\c\\notes.txt\t"), std::string::npos) << log;
  EXPECT_NE(log.find("\r\nRestored 6 files, 0 skipped, 0 failed\r\n"), std::string::npos) << log;

  EXPECT_EQ(RunProgram("/restore C:\\e2e\\dst /to \"C:\\e2e\\restored here\""), 0);
  ExpectTreeIn("C:\\e2e\\restored here\\C\\e2e\\src");
}

TEST_F(RestoreTest, AFileChangedSinceTheBackupIsLeftAsItIs) {
  ASSERT_NO_FATAL_FAILURE(BackUpTheTree());
  RemoveTree("C:\\e2e\\src\\a");
  ASSERT_TRUE(WriteFileBytes("C:\\e2e\\src\\notes.txt", "changed today\r\n"));
  EXPECT_EQ(RunProgram("/restore C:\\e2e\\dst /replace-older"), 0);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes("C:\\e2e\\src\\notes.txt", &bytes));
  EXPECT_EQ(bytes, "changed today\r\n");
  ExpectTreeIn(kSrc, "notes.txt");
  std::string log;
  ASSERT_TRUE(ReadFileBytes(RestoreLog(), &log));
  EXPECT_NE(log.find("C:\\e2e\\src\\notes.txt\tnotes.txt\tLeft as it is: the file there is newer than the copy\r\n"),
            std::string::npos)
      << log;
}

TEST_F(RestoreTest, ExitCodesOfAFolderWithoutAnIndexAndOfACopyMissing) {
  ASSERT_TRUE(MakeDirs("C:\\e2e\\empty"));
  EXPECT_EQ(RunProgram("/restore C:\\e2e\\empty"), 2);
  std::string log;
  ASSERT_TRUE(ReadFileBytes(RestoreLog(), &log));
  EXPECT_NE(log.find("This folder holds no index of a backup: C:\\e2e\\empty\\"), std::string::npos) << log;

  ASSERT_NO_FATAL_FAILURE(BackUpTheTree());
  RemoveTree(kSrc);
  ASSERT_TRUE(DeleteFileA("C:\\e2e\\dst\\other.bin"));
  EXPECT_EQ(RunProgram("/restore C:\\e2e\\dst"), 1);
  ExpectTreeIn(kSrc, "a\\b\\other.bin");
}

// The hash of each copy's bytes, as Debian's `xxhsum -H2` gives it for the
// same bytes (worked out with that tool, apart from this program).
const std::map<std::string, std::string> kXxhsum = {
    {"notes.txt", "60ac86e3d1cd7230ff5c6f83112c3c8b"},     {"a\\notes.txt", "54f30fcf594d2c4f7392592eea67312f"},
    {"a\\b\\notes.txt", "0207d311bacfe335372719c2ab305eea"}, {"a\\b\\c\\notes.txt", "8871775f6d2da964c168c874fa6ea7d8"},
    {"a\\b\\other.bin", "805436fd96c3145482b97535f5ae81ea"}, {"d\\Notes.TXT", "8f23b6f3e4fe81e256fda2243fec0c95"},
};

// A bad sector's work: a few bytes turned over in the middle of a copy, its
// length and last-write time kept, so that nothing but its bytes tells.
void TurnOverBytesInTheMiddle(const std::string& path) {
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, &bytes));
  FILETIME t{};
  ASSERT_TRUE(LastWrite(path, &t));
  for (size_t i = bytes.size() / 4; i < bytes.size() * 3 / 4; ++i) bytes[i] = static_cast<char>(~bytes[i]);
  ASSERT_TRUE(WriteFileBytes(path, bytes));
  ASSERT_TRUE(SetLastWrite(path, t));
}

TEST_F(RestoreTest, TheIndexHoldsEachCopysHashAndADamagedCopyIsNotRestored) {
  ASSERT_NO_FATAL_FAILURE(BackUpTheTree());
  const std::string index = Bytes("C:\\e2e\\dst\\Index Vuvuver.txt");
  for (const auto& [name, hash] : kXxhsum) {
    // "backup name<TAB>source<TAB>last copied<TAB>hash<TAB>checked"
    const std::string source = std::string(kSrc) + "\\" + name + "\t";
    const size_t at = index.find("\t" + source);
    ASSERT_NE(at, std::string::npos) << name << " in " << index;
    const size_t hashAt = index.find('\t', at + source.size() + 1) + 1;
    EXPECT_EQ(index.substr(hashAt, 33), hash + "\t") << name;
  }

  TurnOverBytesInTheMiddle("C:\\e2e\\dst\\other.bin");
  RemoveTree(kSrc);
  EXPECT_EQ(RunProgram("/restore \"C:\\e2e\\dst\""), 1);
  ExpectTreeIn(kSrc, "a\\b\\other.bin");
  EXPECT_EQ(FilesIn("C:\\e2e\\src\\a\\b"), (std::vector<std::string>{"notes.txt"})) << "nothing of the damaged copy";
  std::string log;
  ASSERT_TRUE(ReadFileBytes(RestoreLog(), &log));
  EXPECT_NE(log.find("C:\\e2e\\src\\a\\b\\other.bin\tother.bin\tNot restored: the copy is damaged in the backup\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\r\nRestored 5 files, 0 skipped, 1 failed\r\n"), std::string::npos) << log;
}

TEST_F(RestoreTest, AnUnknownSwitchIsNamedInAMessageBoxAndExits2) {
  App program;
  std::string error;
  ASSERT_TRUE(program.Start(AppPath(), "/restore C:\\e2e\\dst /quiet", &error)) << error;
  MessageBoxInfo box;
  ASSERT_TRUE(program.WaitBox(&box, kBoxTimeoutMs));
  EXPECT_EQ(box.text.rfind("Unknown switch: /quiet\n", 0), 0u) << box.text;
  App::Answer(box, IDOK);
  ASSERT_TRUE(program.WaitExit(10000));
  EXPECT_EQ(program.ExitCode(), 2u);
}

}  // namespace
}  // namespace pelvar::e2e
