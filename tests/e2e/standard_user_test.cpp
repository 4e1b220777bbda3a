// A standard user on today's Windows: the Windows directory takes no new
// file and its job file no change (chattr +i on both), so the job, the run
// log and the schedule's record move into the user's own folder.
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/refused_folder.h"

#include <optional>

namespace pelvar::e2e {
namespace {

const char* const kConfirm = "This will effectuate the backup now!\n\nConfirm?";
const std::map<std::string, std::string> kSources = {{"a.txt", "alpha\r\n"}, {"b.txt", "beta\r\n"}};
// "View &Log File" opens a .txt through this handler, which copies what it
// was handed, so the test sees which file the shell got. (Wine's shell reads
// HKEY_CLASSES_ROOT only, not the user's own classes.)
const char* const kTextClass = "PelvarE2eText";
const char* const kViewed = "C:\\e2e\\viewed.txt";

bool SetClassValue(const std::string& key, const std::string& value) {
  HKEY k = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS)
    return false;
  const bool ok = RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(k);
  return ok;
}

// The class .txt names now, or none.
std::optional<std::string> TextClass() {
  char value[256] = {};
  LONG size = sizeof value;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, ".txt", value, &size) != ERROR_SUCCESS) return std::nullopt;
  return std::string(value);
}

class StandardUserTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::map<std::string, std::string> tree = {{"dst\\", ""}};
    for (const auto& [name, content] : kSources) tree["src\\" + name] = content;
    ASSERT_TRUE(MakeTree(kRoot, tree));
    job_.always_at = "03:17";
    job_.dir = "C:\\e2e\\dst";
    job_.entries = {"C:\\e2e\\src\\*.*"};
    ASSERT_NO_FATAL_FAILURE(WriteJob(job_));
    ASSERT_TRUE(ReadFileBytes(SettingsPath(), &old_job_));
    old_text_class_ = TextClass();
    text_class_taken_ = true;
    ASSERT_TRUE(SetClassValue(".txt", kTextClass));
    ASSERT_TRUE(SetClassValue(std::string(kTextClass) + "\\shell\\open\\command",
                              "\"C:\\windows\\system32\\cmd.exe\" /c copy /y \"%1\" \"" + std::string(kViewed) + "\""));
    std::string error;
    int status = -1;
    ASSERT_TRUE(RunUnix("test $(id -u) = 0", 20000, &status, &error)) << error;
    // As the full-disk test: only root can make a folder immutable.
    if (status != 0) GTEST_SKIP() << "chattr +i needs root";
    ASSERT_TRUE(refused_.Refuse(WindowsDir(), {SettingsPath()}, &error)) << error;
  }
  void TearDown() override {
    AppTest::TearDown();
    std::string error;
    EXPECT_TRUE(refused_.Undo(&error)) << error;
    // Only what SetUp changed: one that stopped earlier left .txt as it was.
    if (text_class_taken_) {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, kTextClass);
      if (old_text_class_)
        SetClassValue(".txt", *old_text_class_);
      else
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ".txt");
    }
    RemoveJobFiles();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& kv : kSources) rows.push_back("C:\\e2e\\src\\" + kv.first + " --> C:\\e2e\\dst\\" + kv.first);
    return rows;
  }
  void ExpectJobInWindow() {
    EXPECT_EQ(app_.ListItems(ids::kList1), job_.entries);
    EXPECT_EQ(app_.Text(ids::kText1), job_.dir);
    EXPECT_EQ(app_.Text(ids::kMaskEdBox1), job_.always_at);
  }

  StoredJob job_;
  std::string old_job_;
  std::optional<std::string> old_text_class_;
  bool text_class_taken_ = false;  // SetUp got as far as changing .txt
  RefusedFolder refused_;
};

TEST_F(StandardUserTest, JobLogAndRecordLiveInTheUserFolder) {
  const std::string log = UserFolder() + "Log Vuvuver.txt";
  // The job kept in the Windows directory is read from there.
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ExpectJobInWindow();

  // A run copies and logs into the user's folder, with no question.
  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox(kConfirm, IDYES));
  ASSERT_TRUE(WaitCopies("C:\\e2e\\dst", kSources, 20000));
  ASSERT_TRUE(WaitRunLog(10000, log)) << "no finished run log at " << log;
  std::string summary;
  EXPECT_TRUE(CheckRunLog(Rows(), 2, &summary, false, log));
  EXPECT_TRUE(NoBox(1000));
  EXPECT_FALSE(FileExists(LogPath()));
  ASSERT_TRUE(WaitUntil([&] { return app_.Caption() == "Auto Backup"; }, 5000));
  EXPECT_EQ(app_.Text(ids::Label(14)), summary);

  // "View &Log File" hands the shell the log that exists.
  app_.Click(ids::kCommand7);
  std::string viewed, written;
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(kViewed, &viewed) && !viewed.empty(); }, 15000))
      << "the shell was handed no file that exists";
  ASSERT_TRUE(ReadFileBytes(log, &written));
  EXPECT_EQ(viewed, written);

  // "&Save and minimize" keeps the job there, with no message.
  app_.Click(ids::kCommand3);
  EXPECT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000)) << "the save did not minimize";
  EXPECT_TRUE(NoBox(1000));
  std::string saved, safety, now_old;
  ASSERT_TRUE(ReadFileBytes(UserFolder() + "Vuvuver.ini", &saved)) << "no job in " << UserFolder();
  EXPECT_EQ(ParseIni(saved), job_.Lines());
  // The job it moved in from becomes the safety copy; the old place is as it was.
  ASSERT_TRUE(ReadFileBytes(UserFolder() + "Vuvuver.bak", &safety));
  EXPECT_EQ(safety, old_job_);
  ASSERT_TRUE(ReadFileBytes(SettingsPath(), &now_old));
  EXPECT_EQ(now_old, old_job_);
  EXPECT_TRUE(FileExists(UserFolder() + "Vuvuver Schedule.ini"));
  EXPECT_FALSE(FileExists(ScheduleRecordPath()));

  // After a restart the job and the last summary come back from there.
  app_.End();
  ASSERT_FALSE(app_.Running());
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());
  ExpectJobInWindow();
  EXPECT_EQ(app_.Text(ids::Label(14)), summary);
  EXPECT_TRUE(NoBox(500));
}

}  // namespace
}  // namespace pelvar::e2e
