// copy_run_child.exe <event name> <destDir> <entries...>
// One copy run with the real platform, for tests that end it from outside:
// the named event is set when the copying begins. Every question is
// answered No. With PELVAR_CHILD_NO_LINKS set, the file system keeps no
// second names, as a FAT drive.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/run/copy_run.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"
#include "tests/fakes/fake_run_view.h"
#include "tests/fakes/scripted_prompter.h"

namespace {

class NoSecondNames : public pelvar::FileSystemWin32 {
 public:
  bool HardLink(const std::string&, const std::string&) override { return false; }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace pelvar;
  if (argc < 4) return 2;
  HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]);
  if (!started) return 3;
  std::unique_ptr<FileSystemWin32> system =
      std::getenv("PELVAR_CHILD_NO_LINKS") ? std::make_unique<NoSecondNames>() : std::make_unique<FileSystemWin32>();
  FileSystemWin32& fs = *system;
  ClockWin32 clock;
  fakes::ScriptedPrompter prompter;
  fakes::FakeRunView view;
  view.onPendingEvents = [&] {
    if (view.pendingEventCalls == 1) SetEvent(started);
  };
  BackupJob job;
  job.destinationDir = Utf8(argv[2]);
  for (int i = 3; i < argc; ++i) job.entries.push_back(Utf8(argv[i]));
  job.saveLog = false;
  CopyRun(fs, clock, prompter, view, job.destinationDir).Run(job);
  CloseHandle(started);
  return prompter.shown.empty() ? 0 : 1;
}
