/*
 * Makes the Progress tab's controls from their layout rows, writes the run's state into them and
 * opens the log through the shell. Create comes before the setters, since it makes the controls
 * they write to.
 */
#include "ui/win32/progress_page_win32.h"

#include <shellapi.h>

#include "platform/win32/utf16_win32.h"
#include "ui/control_names.h"
#include "ui/win32/control_ids.h"

namespace pelvar {
namespace {

constexpr const char* kLogFileName = "Log Vuvuver.txt";

}  // namespace

ProgressPage::ProgressPage(const JobValues& values, FocusPath& focus)
    : Page(layout::ProgressRows()), values_(values), focus_(focus) {}

void ProgressPage::Create(HWND parent, win32::TabControl& tabs) {
  BeginCreate(parent, tabs);
  for (int i = 0; i < 5; ++i) Add(ids::Label(10 + i), progress_[i]);
  Add(ids::kRunProgressBar, bar_);
  Add(ids::kRunProgressLine, line_);
  Add(ids::kRunTimeLeft, timeLeft_);
  Add(ids::kLabel17, trouble_);
  Add(ids::kCommand7, command7_);
  EndCreate();
  command7_.onClick = focus_.Settled([this] { OnViewLogFile(); });
}

void ProgressPage::SetLabel(int label, const std::string& text) {
  // Labels 10 to 14 map to slots 0 to 4, so 12 writes progress_[2]; a number outside that range is
  // ignored.
  if (label < 10 || label > 14) return;
  progress_[label - 10].SetText(text);
}

void ProgressPage::ShowRunProgress(const RunProgressShown& shown) {
  bar_.SetProgress(static_cast<std::size_t>(shown.bar), RunProgressShown::kProgressScale);
  line_.SetText(shown.line);
  timeLeft_.SetText(shown.timeLeft);
}

// No check that the log exists: the shell's own message is all the user sees.
void ProgressPage::OnViewLogFile() {
  // The name is joined on without a separator, so dataDir has to end with one.
  const std::string path = values_.dataDir + kLogFileName;
  ShellExecuteW(parent_, L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace pelvar
