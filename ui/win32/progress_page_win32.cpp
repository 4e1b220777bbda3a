#include "ui/win32/progress_page_win32.h"

#include <shellapi.h>

#include "platform/win32/utf16_win32.h"
#include "ui/control_names.h"
#include "ui/win32/control_ids.h"

namespace pelvar {
namespace {

using namespace layout;  // the rows name kinds, flags and fonts

constexpr const char* kLogFileName = "Log Vuvuver.txt";

win32::FontStyle ProgressFont() {
  win32::FontStyle font;
  font.points = 9.75;
  return font;
}

const std::vector<layout::Row>& ProgressRows() {
  static const std::vector<layout::Row> rows = {
      {ids::Label(10), "Label10", Kind::kLabel, kTabProgress, " ", 120, 720, 5400, 240, ProgressFont(), kCentred, kSystemColour, kNoTabStop},
      {ids::Label(11), "Label11", Kind::kLabel, kTabProgress, " ", 120, 1200, 5400, 480, ProgressFont(), kCentred | kWrap, kSystemColour, kNoTabStop},
      {ids::Label(12), "Label12", Kind::kLabel, kTabProgress, " ", 120, 1800, 5400, 240, ProgressFont(), kCentred, kSystemColour, kNoTabStop},
      {ids::Label(13), "Label13", Kind::kLabel, kTabProgress, " ", 120, 2280, 5400, 480, ProgressFont(), kCentred | kWrap, kSystemColour, kNoTabStop},
      {ids::Label(14), "Label14", Kind::kLabel, kTabProgress, " ", 120, 2880, 5400, 600, ProgressFont(), kCentred | kWrap, kSystemColour, kNoTabStop},
      {ids::kCommand7, "Command7", Kind::kButton, kTabProgress, "View &Log File", 2040, 3840, 1815, 615, ButtonFont(), 0, kSystemColour, 25},
  };
  return rows;
}

}  // namespace

ProgressPage::ProgressPage(const JobValues& values, FocusPath& focus)
    : Page(ProgressRows()), values_(values), focus_(focus) {}

void ProgressPage::Create(HWND parent, win32::TabControl& tabs) {
  BeginCreate(parent, tabs);
  for (int i = 0; i < 5; ++i) Add(ids::Label(10 + i), progress_[i]);
  Add(ids::kCommand7, command7_);
  EndCreate();
  command7_.onClick = focus_.Settled([this] { OnViewLogFile(); });
}

void ProgressPage::SetLabel(int label, const std::string& text) {
  if (label < 10 || label > 14) return;
  progress_[label - 10].SetText(text);
}

// No check that the log exists: the shell's own message is all the user sees.
void ProgressPage::OnViewLogFile() {
  const std::string path = values_.dataDir + kLogFileName;
  ShellExecuteW(parent_, L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace pelvar
