// restore_child.exe <event name> <backup folder> [replace]
// A restore of every line with the real platform, for tests that end it
// from outside: the named event is set when the first file begins.
#include <string>
#include <vector>

#include "engine/restore/restore_run.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"

namespace {

class SignalOnStart : public pelvar::RestoreProgress {
 public:
  explicit SignalOnStart(HANDLE started) : started_(started) {}
  void Restoring(std::size_t done, std::size_t, const std::string&) override {
    if (done == 0) SetEvent(started_);
  }
  bool Cancelled() override { return false; }
  bool GoOnAfterDiskFull(const std::string&) override { return true; }
  void Pulse() override {}

 private:
  HANDLE started_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace pelvar;
  if (argc < 3) return 2;
  HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]);
  if (!started) return 3;
  FileSystemWin32 fs;
  ClockWin32 clock;
  const RestoreCatalog catalog = RestoreCatalog::Read(fs, Utf8(argv[2]));
  std::vector<std::size_t> lines(catalog.size());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = i;
  SignalOnStart progress(started);
  RestoreChoice choice;
  choice.replaceWhenCopyNewer = argc > 3 && std::wstring(argv[3]) == L"replace";
  const RestoreSummary summary = RestoreRun(fs, clock, "").Restore(catalog, lines, choice, progress);
  CloseHandle(started);
  return summary.failed == 0 ? 0 : 1;
}
