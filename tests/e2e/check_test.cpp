// A check of the backup from the command line with the real program: over a
// backup with one copy damaged, one missing and one version damaged it exits
// 1, its log names all three, the index's Checked column says what was
// found, and no copy is written; after the next run, which copies the two
// again, it exits 0 (damaged versions are told and left). Wine keeps every file's archive flag set, so the copy again of a
// source whose flag is clear is tested on the fake file system.
#include "engine/store/copy_hash.h"
#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

const char* const kDst = "C:\\e2e\\dst";
const std::string kRun = "2026-12-16 09.00";
const std::string kVersionDir = std::string(kDst) + "\\Versions Vuvuver\\" + kRun;
const std::map<std::string, std::string> kSources = {
    {"a.txt", "the first file\r\n"}, {"b.txt", "the second file, damaged in the backup\r\n"}, {"c.txt", "the third\r\n"}};
const std::string kOlderA = "the first file, as it was\r\n";

std::string CheckLog() { return WindowsDir() + "Check Vuvuver.txt"; }

// An index line as the run records it, with its copy's hash.
std::string Line(const std::string& name, const std::string& bytes) {
  return name + "\tC:\\e2e\\src\\" + name + "\t2026-12-15 14:05\t" + HashText(HashOfBytes(bytes)) + "\t\r\n";
}
const std::string kHead = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";

class CheckTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    DeleteFileA(CheckLog().c_str());
  }
  void TearDown() override {
    AppTest::TearDown();
    DeleteFileA(CheckLog().c_str());
  }
  int RunProgram(const std::string& arguments) {
    App program;
    std::string error;
    EXPECT_TRUE(program.Start(AppPath(), arguments, &error)) << error;
    if (!program.WaitExit(60000)) return -1;
    return static_cast<int>(program.ExitCode());
  }
  // The line of `name` in the index, without its line end.
  static std::string IndexLine(const std::string& name) {
    std::string index;
    if (!ReadFileBytes(std::string(kDst) + "\\Index Vuvuver.txt", &index)) return "";
    const size_t at = index.find("\r\n" + name + "\t");
    if (at == std::string::npos) return "";
    return index.substr(at + 2, index.find("\r\n", at + 2) - at - 2);
  }
};

TEST_F(CheckTest, ADamagedAMissingCopyAndADamagedVersionAreFoundAndTheNextRunMendsTheCopies) {
  std::map<std::string, std::string> tree;
  for (const auto& [name, bytes] : kSources) tree["src\\" + name] = bytes;
  tree["dst\\"] = "";
  ASSERT_TRUE(MakeTree("C:\\e2e", tree));
  StoredJob job;
  job.always_at = "03:17";
  job.dir = kDst;
  job.entries = {"C:\\e2e\\src\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_NO_FATAL_FAILURE(RunByHand());
  app_.End();

  // The run recorded each copy's hash.
  EXPECT_NE(IndexLine("b.txt").find("\t" + HashText(HashOfBytes(kSources.at("b.txt"))) + "\t"), std::string::npos)
      << IndexLine("b.txt");
  // A version kept by an earlier run, in its run folder with its list.
  ASSERT_TRUE(MakeDirs(kVersionDir));
  ASSERT_TRUE(WriteFileBytes(kVersionDir + "\\a.txt", kOlderA));
  ASSERT_TRUE(WriteFileBytes(kVersionDir + "\\Index Vuvuver.txt", kHead + Line("a.txt", kOlderA)));
  // Damage as a bad sector leaves it: the length kept.
  std::string damaged = kSources.at("b.txt");
  damaged[5] ^= 0x20;
  ASSERT_TRUE(WriteFileBytes(std::string(kDst) + "\\b.txt", damaged));
  ASSERT_TRUE(DeleteFileA((std::string(kDst) + "\\c.txt").c_str()));
  std::string older = kOlderA;
  older[0] ^= 0x20;
  ASSERT_TRUE(WriteFileBytes(kVersionDir + "\\a.txt", older));

  EXPECT_EQ(RunProgram("/check \"C:\\e2e\\dst\""), 1);
  const std::string log = Bytes(CheckLog());
  EXPECT_EQ(log.rfind("\xEF\xBB\xBF" "Check of C:\\e2e\\dst\\, started ", 0), 0u) << log;
  EXPECT_NE(log.find("\r\nb.txt\tC:\\e2e\\src\\b.txt\tdamaged: its bytes differ from its hash; the next backup copies it again\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\r\nc.txt\tC:\\e2e\\src\\c.txt\tmissing: the index names it, but it is not in the folder; the next "
                     "backup copies it again\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\r\nVersions Vuvuver\\" + kRun + "\\a.txt\tC:\\e2e\\src\\a.txt\tdamaged: its bytes differ from its "
                     "hash; a version is left as it is\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\r\nChecked 3 copies and 1 versions, 0.00 GB: 2 damaged, 1 missing, 0 not known\r\n"),
            std::string::npos)
      << log;
  // Nothing was written over: the damaged copy is as it was.
  EXPECT_EQ(Bytes(std::string(kDst) + "\\b.txt"), damaged);
  // The Checked column says what was found.
  auto endsWith = [](const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  EXPECT_TRUE(endsWith(IndexLine("a.txt"), " good")) << IndexLine("a.txt");
  EXPECT_TRUE(endsWith(IndexLine("b.txt"), " damaged")) << IndexLine("b.txt");
  EXPECT_TRUE(endsWith(IndexLine("c.txt"), " missing")) << IndexLine("c.txt");

  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ASSERT_NO_FATAL_FAILURE(RunByHand());
  app_.End();
  EXPECT_EQ(Bytes(std::string(kDst) + "\\b.txt"), kSources.at("b.txt"));
  EXPECT_EQ(Bytes(std::string(kDst) + "\\c.txt"), kSources.at("c.txt"));

  EXPECT_EQ(RunProgram("/check C:\\e2e\\dst"), 0);
  // The damaged versions are told and left: the old one, and the damaged
  // copy the run kept as a version when it wrote b.txt again.
  EXPECT_NE(Bytes(CheckLog()).find(": 2 damaged, 0 missing, 0 not known\r\n"), std::string::npos) << Bytes(CheckLog());
}

TEST_F(CheckTest, AFolderWithoutAnIndexExits2AndAnUnknownSwitchIsNamed) {
  ASSERT_TRUE(MakeDirs("C:\\e2e\\empty"));
  EXPECT_EQ(RunProgram("/check C:\\e2e\\empty"), 2);
  EXPECT_NE(Bytes(CheckLog()).find("There is no index to check in C:\\e2e\\empty\\"), std::string::npos);

  App program;
  std::string error;
  ASSERT_TRUE(program.Start(AppPath(), "/check C:\\e2e\\empty /quiet", &error)) << error;
  MessageBoxInfo box;
  ASSERT_TRUE(program.WaitBox(&box, kBoxTimeoutMs));
  EXPECT_EQ(box.text.rfind("Unknown switch: /quiet\n", 0), 0u) << box.text;
  App::Answer(box, IDOK);
  ASSERT_TRUE(program.WaitExit(10000));
  EXPECT_EQ(program.ExitCode(), 2u);
}

}  // namespace
}  // namespace pelvar::e2e
