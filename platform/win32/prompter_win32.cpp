/*
 * Show joins IconFlag's icon bits to the button bits, blocks in MessageBoxW until the user
 * answers, and turns the button identifier back into an Answer.
 */
#include "platform/win32/prompter_win32.h"

#include "platform/win32/utf16_win32.h"

namespace pelvar {
namespace {

UINT IconFlag(Icon icon) {
  switch (icon) {
    case Icon::kCritical: return MB_ICONHAND;
    case Icon::kExclamation: return MB_ICONEXCLAMATION;
    case Icon::kQuestion: return MB_ICONQUESTION;
    case Icon::kNone: break;
  }
  return 0;
}

}  // namespace

Answer PrompterWin32::Show(const std::string& text, Icon icon, Buttons buttons,
                           const std::string& title) {
  UINT flags = IconFlag(icon);
  switch (buttons) {
    case Buttons::kOk: flags |= MB_OK; break;
    case Buttons::kYesNo: flags |= MB_YESNO; break;
    case Buttons::kYesNoCancel: flags |= MB_YESNOCANCEL; break;
  }
  // The temporary wide strings live until the call returns, so their pointers stay valid while the
  // box is open.
  int result = MessageBoxW(owner_, Wide(text).c_str(), Wide(title).c_str(), flags);
  switch (result) {
    case IDYES: return Answer::kYes;
    case IDNO: return Answer::kNo;
    // Escape gives this result too when the box has a Cancel button.
    case IDCANCEL: return Answer::kCancel;
    case IDOK: return Answer::kOk;
    default:
      // The box could not be shown: a question then counts as declined.
      return buttons == Buttons::kOk ? Answer::kOk : Answer::kNo;
  }
}

}  // namespace pelvar
