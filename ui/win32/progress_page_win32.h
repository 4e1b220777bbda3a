#pragma once
// The Progress tab: the run's five labels, the bar with its line and the
// time left, the last scheduled run's trouble (Label17) and "View &Log File".
#include "engine/base/platform.h"
#include "engine/job/job_values.h"
#include "ui/win32/controls/progress_bar_win32.h"
#include "ui/win32/focus_path_win32.h"
#include "ui/win32/page_win32.h"

namespace pelvar {

class ProgressPage : public Page {
 public:
  ProgressPage(const JobValues& values, FocusPath& focus);

  void Create(HWND parent, win32::TabControl& tabs);
  // Label10 .. Label14.
  void SetLabel(int label, const std::string& text);
  // How far the run is: the bar by bytes and its two lines.
  void ShowRunProgress(const RunProgressShown& shown);
  // The run is over: the bar and its line stay, the time left goes.
  void EndRunProgress() { timeLeft_.SetText(""); }
  // Label17: what a scheduled run that met trouble told, until a run copies everything.
  void SetStandingTrouble(const std::string& text) { trouble_.SetText(text); }

 private:
  void OnViewLogFile();

  const JobValues& values_;
  FocusPath& focus_;
  win32::Label progress_[5];  // Label10 .. Label14
  win32::ProgressBar bar_;
  win32::Label line_;
  win32::Label timeLeft_;
  win32::Label trouble_;      // Label17
  win32::PowerButton command7_;
};

}  // namespace pelvar
