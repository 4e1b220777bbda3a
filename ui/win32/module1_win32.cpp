/*
 * Starts the program: readies the common controls, makes the services and the form that uses them,
 * and runs the message loop. The services are declared before the form, so they are destroyed
 * after it.
 */
#include "ui/win32/module1_win32.h"

#include <commctrl.h>

#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/prompter_win32.h"
#include "ui/win32/form1_win32.h"

namespace pelvar {

int Main(HINSTANCE instance) {
  INITCOMMONCONTROLSEX common{sizeof common, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);

  FileSystemWin32 fs;
  ProfileWin32 profile;
  ClockWin32 clock;
  PrompterWin32 prompter;
  Form1 form(instance, Form1Services{fs, profile, clock, prompter});

  // Initialisation, load, show; the first activation ends Show.
  if (!form.Initialize()) return 0;
  if (!form.CreateWindowAndControls()) return 1;
  prompter.SetOwner(form.Handle());
  form.Load();
  form.Show();

  MSG msg;
  // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!form.PreviewMessage(msg)) form.Deliver(msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace pelvar
