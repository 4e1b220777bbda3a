// A restore into a folder of many thousand entries on real files: its files
// go in batches on the platform's patient thread while the window is told
// on its own thread; every file whole with its log line, Cancel seen after
// the file being written, and no private folder left.
#include <gtest/gtest.h>

#include "engine/restore/restore_run.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/utf16_win32.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/recorded_restore_progress.h"
#include "tests/win32/temp_dir_win32.h"

namespace pelvar {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr int kOld = 4100;  // more than the restore takes straight
constexpr int kFiles = 80;

std::string Name(int i) { return "f" + std::to_string(100 + i) + ".txt"; }


class RestoreBigFolderWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeDir(dir / "backup");
    testing::MakeDir(dir / "place");
    testing::MakeDir(dir / "data");
    for (int i = 0; i < kOld; ++i) ASSERT_TRUE(WriteBytes(place + "old" + std::to_string(i) + ".txt", "o"));
    std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
    for (int i = 0; i < kFiles; ++i) {
      ASSERT_TRUE(WriteBytes(backup + Name(i), "copy of " + Name(i)));
      index += Name(i) + "\t" + place + Name(i) + "\t2026-12-16 09:00\r\n";
    }
    ASSERT_TRUE(WriteBytes(backup + "Index Vuvuver.txt", index));
    clock.now = DateTime{2026, 12, 17, 10, 0, 0, 5};
  }

  RestoreSummary Restore() {
    const RestoreCatalog catalog = RestoreCatalog::Read(fs, backup);
    std::vector<std::size_t> lines(catalog.size());
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = i;
    return RestoreRun(fs, clock, dir / "data\\").Restore(catalog, lines, RestoreChoice{}, progress);
  }

  // The first `restored` files are there whole with their log lines; none after them.
  void ExpectFirstRestored(std::size_t restored) {
    const std::string log = ReadBytes(dir / "data\\Restore Vuvuver.txt");
    for (int i = 0; i < kFiles; ++i) {
      bool ok = false;
      const std::string content = ReadBytes(place + Name(i), &ok);
      const bool line = log.find(place + Name(i) + "\t" + Name(i) + "\tRestored\r\n") != std::string::npos;
      if (static_cast<std::size_t>(i) < restored) {
        EXPECT_EQ(content, "copy of " + Name(i)) << Name(i);
        EXPECT_TRUE(line) << Name(i);
      } else {
        EXPECT_FALSE(ok) << Name(i) << " restored after Cancel";
        EXPECT_FALSE(line) << Name(i);
      }
    }
    EXPECT_EQ(GetFileAttributesW(WidePath(place + "~Vuvuver.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
  }

  TempDir dir;
  const std::string backup = dir / "backup\\";
  const std::string place = dir / "place\\";
  FileSystemWin32 fs;
  fakes::FakeClock clock;
  fakes::RecordedRestoreProgress progress;
};

TEST_F(RestoreBigFolderWin32Test, EveryFileComesBackWholeAndTheWindowIsToldOnItsOwnThread) {
  const RestoreSummary summary = Restore();
  EXPECT_EQ(summary.Text(), "Restored 80 files, 0 skipped, 0 failed");
  ExpectFirstRestored(kFiles);
  EXPECT_FALSE(progress.elsewhere);
  EXPECT_GT(progress.pulses, 0);
  EXPECT_GE(progress.shown.size(), 2u);
}

TEST_F(RestoreBigFolderWin32Test, CancelEndsTheBatchAfterTheFileBeingWritten) {
  progress.cancelAfter = 3;
  const RestoreSummary summary = Restore();
  fakes::ExpectEndedAfterTheFileBeingWritten(summary, progress);
  ExpectFirstRestored(summary.restored);
}

}  // namespace
}  // namespace pelvar
