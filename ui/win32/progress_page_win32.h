#pragma once
// The Progress tab: the run's five labels, the last scheduled run's trouble
// (Label17) and "View &Log File".
#include "engine/job/job_values.h"
#include "ui/win32/focus_path_win32.h"
#include "ui/win32/page_win32.h"

namespace pelvar {

class ProgressPage : public Page {
 public:
  ProgressPage(const JobValues& values, FocusPath& focus);

  void Create(HWND parent, win32::TabControl& tabs);
  // Label10 .. Label14.
  void SetLabel(int label, const std::string& text);
  // Label17: what a scheduled run that met trouble told, until a run copies everything.
  void SetStandingTrouble(const std::string& text) { trouble_.SetText(text); }

 private:
  void OnViewLogFile();

  const JobValues& values_;
  FocusPath& focus_;
  win32::Label progress_[5];  // Label10 .. Label14
  win32::Label trouble_;      // Label17
  win32::PowerButton command7_;
};

}  // namespace pelvar
