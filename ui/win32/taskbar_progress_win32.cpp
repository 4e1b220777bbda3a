#include "ui/win32/taskbar_progress_win32.h"

#include <objbase.h>
#include <shobjidl.h>

namespace pelvar {

TaskbarProgress::~TaskbarProgress() {
  if (list_) list_->Release();
  if (comStarted_) CoUninitialize();
}

// Made once, when first needed: most starts never run a backup with the window shown.
bool TaskbarProgress::Ready() {
  if (tried_) return list_ != nullptr;
  tried_ = true;
  const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comStarted_ = SUCCEEDED(started);
  void* list = nullptr;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &list)))
    return false;
  list_ = static_cast<ITaskbarList3*>(list);
  if (FAILED(list_->HrInit())) {
    list_->Release();
    list_ = nullptr;
  }
  return list_ != nullptr;
}

void TaskbarProgress::Show(HWND window, unsigned long long done, unsigned long long total) {
  // A hidden window has no button to show it on.
  if (!IsWindowVisible(window) || IsIconic(window)) return;
  if (!Ready()) return;
  list_->SetProgressState(window, TBPF_NORMAL);
  list_->SetProgressValue(window, done, total);
  shown_ = true;
}

void TaskbarProgress::End(HWND window) {
  if (!shown_ || !list_) return;
  list_->SetProgressState(window, TBPF_NOPROGRESS);
  shown_ = false;
}

}  // namespace pelvar
