/*
 * Builds the Win32 platform objects as locals and runs the program over them. They stand before
 * Program, which keeps references to them, and so are destroyed after it.
 */
#include "app/module1_win32.h"

#include <commctrl.h>

#include "app/program_win32.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/known_folders_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/prompter_win32.h"

namespace pelvar {

int Main(HINSTANCE instance) {
  ClockWin32 clock;
  return Main(instance, clock);
}

int Main(HINSTANCE instance, Clock& clock) {
  INITCOMMONCONTROLSEX common{sizeof common, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&common);

  FileSystemWin32 fs;
  ProfileWin32 profile;
  PrompterWin32 prompter;
  KnownFoldersWin32 known;
  Program program(instance, Platform{fs, profile, clock, prompter, known});

  // Initialisation, load, show; the first activation ends the show.
  if (!program.Initialize()) return 0;
  if (!program.CreateWindowAndControls()) return 1;
  // The handle exists only once the window is made, so messages shown during the two steps above
  // come before any owner is set.
  prompter.SetOwner(program.Window().Handle());
  program.LoadAndShow();
  return program.Run();
}

}  // namespace pelvar
