#pragma once
// Modal message boxes through MessageBoxW.
#include "engine/base/platform.h"
#include "platform/win32/win32.h"

namespace pelvar {

class PrompterWin32 : public Prompter {
 public:
  explicit PrompterWin32(HWND owner = nullptr) : owner_(owner) {}
  // The window the boxes belong to (null: none).
  void SetOwner(HWND owner) { owner_ = owner; }
  HWND Owner() const { return owner_; }

  Answer Show(const std::string& text, Icon icon, Buttons buttons,
              const std::string& title = kAppTitle) override;

 private:
  HWND owner_;
};

}  // namespace pelvar
