// The restore window: class, creation, the window procedure (which only
// dispatches), the listing and the restore.
#include "ui/win32/restore_window_win32.h"

#include <algorithm>

#include "engine/restore/damaged_copies.h"
#include "platform/win32/utf16_win32.h"
#include "ui/control_ids.h"
#include "ui/messages.h"
#include "ui/win32/controls/dpi_win32.h"
#include "ui/win32/controls/fonts.h"
#include "ui/win32/folder_picker_win32.h"
#include "ui/versions_list.h"

namespace pelvar {
namespace {

// WS_CLIPCHILDREN keeps the window's own painting off its controls, which would flicker while it
// is resized.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// WS_EX_CONTROLPARENT lets the dialog keys move among the child controls; WS_EX_APPWINDOW gives
// the window its own taskbar button.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// The window's client size at first, and the least it may be made, in
// pixels at 96 DPI: at 150 % it still fits a screen of 1024 x 768.
constexpr int kWidth = 660, kHeight = 470;
// At 150 % this comes to a client area of 840 x 600 pixels, to which the frame is added.
constexpr int kMinWidth = 560, kMinHeight = 400;

// The list's columns, in the order of RestoreColumn.
const std::vector<win32::VirtualListView::Column> kColumns = {
    {"Source path", 230}, {"Backup name", 110}, {"Last copied", 100}, {"State", 115}, {"Versions", 60}};
// The index of "Versions" in kColumns. RestoreColumn has no case for it, so CellText treats it
// apart and OnColumnClick does not sort by it.
constexpr int kVersionsColumn = 4;

}  // namespace

// The catalog as the list's model reads it.
class RestoreWindow::CatalogLines : public RestoreLines {
 public:
  // Keeps a reference, so the catalog has to outlive this object; List drops lines_ before
  // catalog_ for that reason.
  explicit CatalogLines(const RestoreCatalog& catalog) : catalog_(catalog) {}
  // The states as judged against the copies "As it was on:" chose.
  const AsOfChoice* asOf = nullptr;
  std::size_t size() const override { return catalog_.size(); }
  std::string Source(std::size_t line) const override { return catalog_.Source(line); }
  std::string_view BackupName(std::size_t line) const override { return catalog_.BackupName(line); }
  std::uint64_t Copied(std::size_t line) const override { return catalog_.Copied(line); }
  // Until Survey has set asOf, the state is the catalog's own.
  LineState State(std::size_t line) const override { return asOf ? asOf->State(line) : catalog_.State(line); }

 private:
  const RestoreCatalog& catalog_;
};

RestoreWindow::RestoreWindow(HINSTANCE instance, const RestoreWindowEngine& engine)
    : instance_(instance), engine_(engine), pulse_(engine.clock, engine.events), versionsWindow_(instance) {}

RestoreWindow::~RestoreWindow() {
  // Destroying the window still sends messages to this object, so it is done here, while the
  // members they use exist.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

// The window is made on the first call and kept, because closing hides it; later calls show the
// same one.
void RestoreWindow::Open() {
  if (hwnd_ == nullptr) {
    if (!CreateWindowAndControls()) return;
    // Making the window and showing it the first time take a while each.
    pulse_.Now();
  }
  // Read before ShowWindow, after which the window would count as visible and the index would not
  // be read afresh.
  const bool wasShown = IsWindowVisible(hwnd_) != FALSE;
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  // Opened anew (not only brought to the front): the job's destination, read
  // afresh, once the window has been drawn.
  if (!wasShown && work_ == Work::kNone) {
    pulse_.Now();
    List(engine_.values.destinationDir);
  }
}

bool RestoreWindow::CreateWindowAndControls() {
  // Set before the window exists, because OnCreate and OnGetMinMaxInfo read dpi_ while
  // CreateWindowExW is still running.
  dpi_ = win32::SystemDpi();
  const std::wstring className = Wide(ids::kRestoreClass);
  if (!win32::RegisterObjectWindowClass(instance_, className, &win32::ObjectWindowProc<RestoreWindow>)) return false;

  RECT frame{0, 0, scale::Pixels(kWidth, dpi_), scale::Pixels(kHeight, dpi_)};
  win32::AdjustFrameForDpi(frame, kStyle, kExStyle, dpi_);
  // Centred on the screen's work area, as the main window opens; never larger than it.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // If the call fails, the rectangle keeps the whole screen set above.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The cap keeps the window inside the work area. A window 700 wide on a work area 1920 wide is
  // placed (1920 - 700) / 2 = 610 from its left edge.
  const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
  const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
  // The result is not kept: ObjectWindowProc takes `this` from the last argument and sets hwnd_ at
  // WM_NCCREATE. WM_CREATE also arrives within this call, so the controls exist when it returns.
  CreateWindowExW(kExStyle, className.c_str(), Wide(ids::kRestoreCaption).c_str(), kStyle,
                  work.left + std::max(0L, (work.right - work.left - width) / 2),
                  work.top + std::max(0L, (work.bottom - work.top - height) / 2), width, height, nullptr,
                  nullptr, instance_, this);
  if (hwnd_ == nullptr) return false;
  // The size was worked out for the system DPI, but the window may have opened on a monitor with
  // another. It is then scaled as if WM_DPICHANGED had come.
  const int monitorDpi = win32::WindowDpi(hwnd_);
  if (monitorDpi != dpi_) {
    RECT at;
    GetWindowRect(hwnd_, &at);
    RECT scaled{0, 0, scale::Pixels(kWidth, monitorDpi), scale::Pixels(kHeight, monitorDpi)};
    win32::AdjustFrameForDpi(scaled, kStyle, kExStyle, monitorDpi);
    // Adding the frame moves the rectangle's corner off 0,0. With scaled.left at -8 and the window
    // at 100, the shift is 108 and the left edge lands on 100 again.
    OffsetRect(&scaled, at.left - scaled.left, at.top - scaled.top);
    OnDpiChanged(monitorDpi, scaled);
  }
  return true;
}

LRESULT RestoreWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT routed = 0;
  // WM_CREATE passes by the host, which is attached to the window in OnCreate.
  if (message != WM_CREATE && host_.Route(message, wparam, lparam, routed)) return routed;
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_DPICHANGED:
      // The high word of wparam is the new vertical DPI, and lparam points to the window rectangle
      // Windows suggests for it.
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
    // A control's notification carries its window handle in lparam, so the tests for zero let
    // through just the commands that come from no control.
    case WM_COMMAND:
      // Escape, through the dialog keys: as the close box.
      if (lparam == 0 && LOWORD(wparam) == IDCANCEL) OnClose();
      // Enter on the list, through the dialog keys: the focused line's versions.
      if (lparam == 0 && LOWORD(wparam) == IDOK && list_.HasFocus()) OnVersions(list_.FocusedRow());
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_NCDESTROY:
      host_.Detach();  // the window's own link is undone by ObjectWindowProc
      break;
    default:
      break;
  }
  // hwnd_ is still set here at WM_NCDESTROY, since ObjectWindowProc clears it after this method
  // has returned.
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void RestoreWindow::OnCreate() {
  host_.Attach(hwnd_);
  // Made at 0,0 and placed by Arrange: one place for every box.
  auto make = [this](auto& control, int id, auto... caption) {
    // The caption pack is empty for the controls that have none, such as the edit boxes.
    control.SetDpi(dpi_);
    control.Create(hwnd_, id, 0, 0, 1, 1, caption...);
  };
  make(folderLabel_, ids::kRestoreFolderLabel, "Backup folder:");
  make(folder_, ids::kRestoreFolder);
  make(browseFolder_, ids::kRestoreBrowseFolder, std::string("Browse..."));
  make(message_, ids::kRestoreMessage, "");
  make(filterLabel_, ids::kRestoreFilterLabel, "Filter:");
  make(filter_, ids::kRestoreFilter);
  make(selectAll_, ids::kRestoreSelectAll, std::string("Select all"));
  make(selectNone_, ids::kRestoreSelectNone, std::string("Select none"));
  make(count_, ids::kRestoreCount, "");
  list_.SetDpi(dpi_);
  list_.Create(hwnd_, ids::kRestoreList, 0, 0, 1, 1, kColumns);
  make(putLabel_, ids::kRestorePutLabel, "Put them:");
  make(whereCame_, ids::kRestoreWhereCame, std::string("Where they came from"));
  make(intoFolder_, ids::kRestoreIntoFolder, std::string("Into this folder:"));
  make(into_, ids::kRestoreInto);
  make(browseInto_, ids::kRestoreBrowseInto, std::string("Browse..."));
  make(existingLabel_, ids::kRestoreExistingLabel, "A file already there:");
  make(leaveIt_, ids::kRestoreLeaveIt, std::string("Leave it"));
  make(replaceNewer_, ids::kRestoreReplaceNewer, std::string("Replace it when the copy is newer"));
  make(restore_, ids::kRestoreStart, std::string("Restore"));
  make(progress_, ids::kRestoreProgress);
  make(cancelButton_, ids::kRestoreCancel, std::string("Cancel"));
  make(current_, ids::kRestoreCurrent, "");
  make(summary_, ids::kRestoreSummary, "");
  make(notRestored_, ids::kRestoreNotRestored);
  make(asOfLabel_, ids::kRestoreAsOfLabel, "As it was on:");
  make(asOfBox_, ids::kRestoreAsOf);
  make(versionsButton_, ids::kRestoreVersions, std::string("Versions..."));

  // Two groups keep the choice of place apart from the choice about files already there.
  whereGroup_.Add(whereCame_);
  whereGroup_.Add(intoFolder_);
  existingGroup_.Add(leaveIt_);
  existingGroup_.Add(replaceNewer_);
  // The defaults are set before the onSelected handlers are given below, so EnableForWork does not
  // run from them halfway through the set-up.
  whereCame_.SetSelected(true);
  leaveIt_.SetSelected(true);

  browseFolder_.onClick = [this] { OnBrowseBackupFolder(); };
  browseInto_.onClick = [this] { OnBrowseIntoFolder(); };
  filter_.onChange = [this] { OnFilterChange(); };
  list_.cellText = [this](std::size_t row, int column) { return CellText(row, column); };
  // Rows past the model's end count as not ticked, so LineAt is asked about existing rows.
  list_.ticked = [this](std::size_t row) { return row < model_.Rows() && model_.Ticked(model_.LineAt(row)); };
  list_.onToggle = [this](const std::vector<std::size_t>& rows) { OnToggle(rows); };
  list_.onColumnClick = [this](int column) { OnColumnClick(column); };
  selectAll_.onClick = [this] { OnSelect(true); };
  selectNone_.onClick = [this] { OnSelect(false); };
  whereCame_.onSelected = [this] { EnableForWork(); };
  intoFolder_.onSelected = [this] { EnableForWork(); };
  restore_.onClick = [this] { OnRestore(); };
  cancelButton_.onClick = [this] { OnCancel(); };
  asOfBox_.onChange = [this] { OnAsOfChange(); };
  list_.onActivate = [this](std::size_t row) { OnVersions(row); };
  versionsButton_.onClick = [this] { OnVersions(list_.FocusedRow()); };

  Arrange();
  // Nothing is listed yet, so this shows a count of zero and, through EnableForWork, sets which
  // buttons can be used.
  ShowCount();
}

// Every box follows the client area: the list takes what the rows above and
// below it leave.
void RestoreWindow::Arrange() {
  // y runs down from the top and b up from the bottom, and the list gets what is between. At 96
  // DPI with a client area of 660 x 470, y ends at 112 and b at 256, so the list is 144 high; at
  // the least height of 400 it is 74.
  RECT client;
  GetClientRect(hwnd_, &client);
  auto px = [this](int designed) { return scale::Pixels(designed, dpi_); };
  const int w = client.right, h = client.bottom;
  const int m = px(8), gap = px(6);
  const int line = px(16), edit = px(21), button = px(24), option = px(20);
  const int browseW = px(80);
  // In a narrow or low window the sums below can go negative, so a width or height under 1 becomes
  // 1.
  auto at = [](win32::Control& c, int x, int y, int cw, int ch) { c.Move(x, y, std::max(cw, 1), std::max(ch, 1)); };

  int y = m;
  const int labelW = px(84);
  at(folderLabel_, m, y + px(3), labelW, line);
  at(folder_, m + labelW, y, w - 2 * m - labelW - browseW - gap, edit);
  at(browseFolder_, w - m - browseW, y - px(1), browseW, button);
  y += button + px(4);
  const int versionsW = px(90);
  at(asOfLabel_, m, y + px(3), labelW, line);
  at(asOfBox_, m + labelW, y, px(130), edit);
  at(versionsButton_, w - m - versionsW, y - px(1), versionsW, button);
  y += button + px(4);
  at(message_, m, y, w - 2 * m, line);
  y += line + px(4);
  const int filterLabelW = px(36), filterW = px(220), selectW = px(100);
  at(filterLabel_, m, y + px(3), filterLabelW, line);
  at(filter_, m + filterLabelW, y, filterW, edit);
  int x = m + filterLabelW + filterW + gap * 2;
  at(selectAll_, x, y - px(1), selectW, button);
  x += selectW + gap;
  at(selectNone_, x, y - px(1), selectW, button);
  x += selectW + gap * 2;
  // The count takes the rest of the row: at 660 wide x is 494 here, which leaves 158.
  at(count_, x, y + px(3), w - m - x, line);
  y += button + px(4);

  // From the bottom up.
  int b = h - m;
  const int notesH = px(80);
  at(notRestored_, m, b - notesH, w - 2 * m, notesH);
  b -= notesH + px(4);
  at(summary_, m, b - line, w - 2 * m, line);
  b -= line + px(2);
  at(current_, m, b - line, w - 2 * m, line);
  b -= line + px(4);
  const int restoreW = px(90);
  at(restore_, m, b - button, restoreW, button);
  at(cancelButton_, w - m - restoreW, b - button, restoreW, button);
  // The bar fills the space between the two buttons. At 660 wide it starts at 104 and is 452 wide,
  // ending 6 before Cancel at 562.
  at(progress_, m + restoreW + gap, b - button + px(3), w - 2 * m - 2 * restoreW - 2 * gap, button - px(6));
  b -= button + px(8);
  const int sideLabelW = px(120);
  at(existingLabel_, m, b - option + px(3), sideLabelW, line);
  at(leaveIt_, m + sideLabelW, b - option, px(90), option);
  at(replaceNewer_, m + sideLabelW + px(96), b - option, px(240), option);
  b -= option + px(4);
  at(putLabel_, m, b - option + px(3), sideLabelW, line);
  x = m + sideLabelW;
  at(whereCame_, x, b - option, px(150), option);
  x += px(156);
  at(intoFolder_, x, b - option, px(110), option);
  x += px(112);
  // The folder box stretches with the window up to its Browse button: at 660 wide it starts at 396
  // and is 170 wide.
  at(into_, x, b - option, w - m - browseW - gap - x, edit);
  at(browseInto_, w - m - browseW, b - option - px(2), browseW, button);
  b -= option + px(8);

  at(list_, m, y, w - 2 * m, b - y);
}

void RestoreWindow::OnSize() { Arrange(); }

void RestoreWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  if (dpi <= 0) return;
  dpi_ = dpi;
  // A control added in OnCreate has to be named here too, or it keeps the font and DPI of the old
  // monitor.
  for (win32::Control* c : std::initializer_list<win32::Control*>{
           &folderLabel_, &folder_, &browseFolder_, &message_, &filterLabel_, &filter_, &selectAll_,
           &selectNone_, &count_, &list_, &putLabel_, &whereCame_, &intoFolder_, &into_, &browseInto_,
           &existingLabel_, &leaveIt_, &replaceNewer_, &restore_, &progress_, &cancelButton_, &current_,
           &summary_, &notRestored_, &asOfLabel_, &asOfBox_, &versionsButton_}) {
    c->SetFont(win32::DefaultFont(dpi_));
    c->SetDpi(dpi_);
  }
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Called directly as well, because SetWindowPos brings no WM_SIZE when the size stays the same,
  // while the boxes still depend on the new dpi_.
  Arrange();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void RestoreWindow::OnGetMinMaxInfo(MINMAXINFO& info) const {
  // Windows wants the least size of the whole window, so the frame is added to the least client
  // area.
  RECT least{0, 0, scale::Pixels(kMinWidth, dpi_), scale::Pixels(kMinHeight, dpi_)};
  win32::AdjustFrameForDpi(least, kStyle, kExStyle, dpi_);
  info.ptMinTrackSize.x = least.right - least.left;
  info.ptMinTrackSize.y = least.bottom - least.top;
}

// Closing hides the window; a restore going on ends after the file being
// written, a listing goes on out of sight.
void RestoreWindow::OnClose() {
  if (work_ == Work::kRestoring) cancel_ = true;
  // The window is hidden and not destroyed, so Open finds hwnd_ set and, if no work is going on,
  // reads the index again.
  ShowWindow(hwnd_, SW_HIDE);
}

void RestoreWindow::OnBrowseBackupFolder() {
  const std::string chosen = PickFolder(hwnd_, "The backup folder to restore from:", folder_.Text());
  // work_ is looked at once the picker has closed, in case work began while it was open. An empty
  // answer changes nothing.
  if (!chosen.empty() && work_ == Work::kNone) List(chosen);
}

void RestoreWindow::OnBrowseIntoFolder() {
  const std::string chosen = PickFolder(hwnd_, "The folder to restore into:", into_.Text());
  if (chosen.empty()) return;
  into_.SetText(chosen);
  // Picking a folder also chooses the option that uses it. EnableForWork comes last, as the
  // Restore button depends on both the text and the option.
  intoFolder_.SetSelected(true);
  EnableForWork();
}

void RestoreWindow::List(const std::string& folder) {
  // Set before anything else, so a message handled during a pulse cannot start a second listing or
  // a restore.
  work_ = Work::kListing;
  folder_.SetText(folder);
  // What reads is let go before what it reads: first the list's rows, then the model, its lines,
  // the judged states and last the catalog. Another order would leave a pointer or reference to
  // something destroyed.
  list_.SetRows(0);
  model_.Reset(nullptr);
  lines_.reset();
  asOf_.reset();
  catalog_.reset();
  summary_.SetText("");
  current_.SetText("");
  notRestored_.Clear();
  progress_.SetProgress(0, 1);
  message_.SetText("Reading the index...");
  EnableForWork();
  try {
    // If Read throws, catalog_ stays empty, and CellText, Restore and OnVersions return early on
    // that.
    catalog_.emplace(RestoreCatalog::Read(engine_.fs, folder, pulse_.Callback()));
  } catch (const NumberedError& e) {
    message_.SetText(NoIndexMessage(folder, e));
    // Goes back to idle before ShowCount, whose EnableForWork reads work_ to turn the Browse
    // button on again.
    work_ = Work::kNone;
    ShowCount();
    return;
  }
  lines_ = std::make_unique<CatalogLines>(*catalog_);
  model_.Reset(lines_.get());
  // The filter box keeps its text from one folder to the next, so it is applied to the new lines
  // as well.
  if (!filter_.Text().empty()) model_.Filter(filter_.Text());
  // The rows are shown before the sources are looked at, so the index can be read while Survey is
  // still at work.
  ShowRows();
  const std::size_t unread = catalog_->UnreadableLines();
  std::string text = std::to_string(catalog_->size()) + " files in the index";
  if (unread > 0) text += "; " + std::to_string(unread) + " lines of it could not be read";
  message_.SetText(text + ". Looking at the sources...");
  pulse_.Now();
  Survey();
  message_.SetText(text + ".");
  work_ = Work::kNone;
  EnableForWork();
}

// Each line's state, from one look at every copy and every source.
void RestoreWindow::Survey() {
  // Called by List for a new catalog and by Restore after files were put back. Both set work_ to
  // kListing first, which keeps other work out during the pulses.
  if (!catalog_) return;
  try {
    catalog_->Survey(engine_.fs, pulse_.Callback());
    // The kept versions, and the sources of the lines that have any.
    versions_.Read(engine_.fs, *catalog_, pulse_.Callback());
    versions_.LookAtSources(engine_.fs, *catalog_, pulse_.Callback());
  } catch (const NumberedError& e) {
    message_.SetText(msg::NumberAndDescription(e));
  }
  // Made anew after a failure too, so the list has states to show from what was read so far.
  asOf_.emplace(*catalog_, versions_);
  asOf_->Choose(Moment());
  // A new CatalogLines starts with no asOf, so its pointer is set here before the model and the
  // list ask for states.
  if (lines_) lines_->asOf = &*asOf_;
  model_.StatesChanged();
  list_.Refresh();
}

std::string RestoreWindow::CellText(std::size_t row, int column) const {
  if (!catalog_ || row >= model_.Rows()) return std::string();
  // A row is a place in the list as filtered and sorted; a line is the entry's index in the
  // catalog. Everything read from the catalog or the versions goes by line.
  const std::size_t line = model_.LineAt(row);
  switch (static_cast<RestoreColumn>(column)) {
    case RestoreColumn::kSource:
      return catalog_->Source(line);
    case RestoreColumn::kBackupName:
      return std::string(catalog_->BackupName(line));
    case RestoreColumn::kLastCopied:
      // A copy time of 0 means none is known, and the cell stays empty.
      return catalog_->Copied(line) ? IndexTimeText(catalog_->Copied(line)) : std::string();
    case RestoreColumn::kState:
      return LineStateText(lines_ ? lines_->State(line) : catalog_->State(line));
  }
  if (column == kVersionsColumn) return std::to_string(versions_.Count(line));
  return std::string();
}

void RestoreWindow::ShowRows() {
  list_.SetRows(model_.Rows());
  ShowCount();
}

void RestoreWindow::ShowCount() {
  // The total is the whole catalog, so a filter that hides lines does not lower it.
  count_.SetText(SelectedCountText(model_.TickedCount(), lines_ ? lines_->size() : 0));
  EnableForWork();
}

void RestoreWindow::OnFilterChange() {
  model_.Filter(filter_.Text());
  ShowRows();
}

void RestoreWindow::OnColumnClick(int column) {
  // The Versions column lies past kState and is turned away here, as a negative index is.
  if (column < 0 || column > static_cast<int>(RestoreColumn::kState)) return;
  model_.SortBy(static_cast<RestoreColumn>(column));
  list_.Refresh();
}

void RestoreWindow::OnToggle(const std::vector<std::size_t>& rows) {
  for (std::size_t row : rows) model_.ToggleRow(row);
  list_.Refresh();
  ShowCount();
}

void RestoreWindow::OnSelect(bool all) {
  model_.TickShown(all);
  list_.Refresh();
  ShowCount();
}

// Has to be called after each change of work_, of the ticks or of the chosen place, since the
// buttons do not follow these by themselves.
void RestoreWindow::EnableForWork() {
  const bool idle = work_ == Work::kNone;
  const bool into = intoFolder_.Selected();
  browseFolder_.Enable(idle);
  whereCame_.Enable(idle);
  intoFolder_.Enable(idle);
  browseInto_.Enable(idle);
  leaveIt_.Enable(idle);
  asOfBox_.Enable(idle);
  versionsButton_.Enable(idle && catalog_ && model_.Rows() > 0);
  replaceNewer_.Enable(idle);
  // Restore needs an idle window, a catalog and at least one ticked line. With "Into this folder:"
  // chosen it needs a folder as well.
  restore_.Enable(idle && catalog_ && model_.TickedCount() > 0 && (!into || !into_.Text().empty()));
  cancelButton_.Enable(work_ == Work::kRestoring);
}

void RestoreWindow::OnRestore() {
  // A chooser is passed for a past moment. For kAsOfNow, or before any survey, the pointer is
  // null.
  Restore(model_.TickedLines(), asOf_ && asOf_->Moment() != kAsOfNow ? &*asOf_ : nullptr);
}

void RestoreWindow::Restore(const std::vector<std::size_t>& lines, const CopyChooser* copies) {
  // Both the Restore button and the versions window lead here, and messages are handled while work
  // goes on, so a second start is turned away.
  if (work_ != Work::kNone || !catalog_) return;
  // Asked before anything changes, so a refusal leaves the window as it was.
  const std::string refusal = engine_.oneAtATime.RefusalOfRestore();
  if (!refusal.empty()) {
    engine_.prompter.Show(refusal, Icon::kExclamation, Buttons::kOk);
    return;
  }
  RestoreChoice choice;
  if (intoFolder_.Selected()) choice.intoFolder = into_.Text();
  choice.replaceWhenCopyNewer = replaceNewer_.Selected();
  choice.copies = copies;

  work_ = Work::kRestoring;
  // Clears a cancel left from an earlier restore, which would otherwise hold for this one.
  cancel_ = false;
  engine_.oneAtATime.RestoreBegins();
  summary_.SetText("");
  notRestored_.Clear();
  progress_.SetProgress(0, lines.size());
  EnableForWork();
  // Stays empty when the restore throws; the summary and the marking of damaged copies are then
  // skipped.
  std::optional<RestoreSummary> summary;
  try {
    RestoreRun run(engine_.fs, engine_.clock, engine_.values.dataDir);
    // The run reports back through `this`: Restoring and Pulse as it goes, GoOnAfterDiskFull when
    // it needs an answer.
    summary = run.Restore(*catalog_, lines, choice, *this);
  } catch (const NumberedError& e) {
    engine_.prompter.Show(msg::NumberAndDescription(e), Icon::kCritical, Buttons::kOk);
  }
  // Reached after a failure too, so that each RestoreBegins gets its RestoreEnds. What it hands
  // back is kept until the window is idle.
  const std::function<void()> waiting = engine_.oneAtATime.RestoreEnds();
  work_ = Work::kNone;
  current_.SetText("");
  if (summary) {
    // Fills the bar whatever number of lines there was, even none.
    progress_.SetProgress(1, 1);
    ShowSummary(*summary);
    MarkDamagedCopies(*catalog_, *summary, copies);
  }
  // What was put back is the same at its source now.
  work_ = Work::kListing;
  EnableForWork();
  Survey();
  work_ = Work::kNone;
  EnableForWork();
  // A scheduled run that came meanwhile runs now.
  if (waiting) waiting();
}

void RestoreWindow::ShowSummary(const RestoreSummary& summary) {
  summary_.SetText(summary.Text());
  for (const RestoreOutcome& outcome : summary.notRestored)
    notRestored_.Add(catalog_->Source(outcome.line) + ": " + outcome.why);
  // The restore went on without its log; the user is told why.
  if (!summary.logFailure.empty()) notRestored_.Add(std::string(kRestoreLogName) + ": " + summary.logFailure);
}

void RestoreWindow::OnCancel() { cancel_ = true; }

void RestoreWindow::Restoring(std::size_t done, std::size_t total, const std::string& source) {
  progress_.SetProgress(done, total);
  // `done` counts the files already finished, so the first of five reads "1 of 5" while the bar is
  // still at 0.
  current_.SetText(std::to_string(done + 1) + " of " + std::to_string(total) + ": " + source);
  pulse_.Now();
}

void RestoreWindow::Pulse() { pulse_(); }

bool RestoreWindow::GoOnAfterDiskFull(const std::string& message) {
  // Any answer other than Yes gives false.
  return engine_.prompter.Show(message, Icon::kExclamation, Buttons::kYesNo) == Answer::kYes;
}

}  // namespace pelvar

namespace pelvar {

// Until the user changes the box its minute is not used, and the states are judged as of now.
std::uint64_t RestoreWindow::Moment() const { return asOfChanged_ ? asOfBox_.Minute() : kAsOfNow; }

void RestoreWindow::OnAsOfChange() {
  // Noted before the early return, so a change made while nothing is listed still counts when
  // Survey next calls Moment.
  asOfChanged_ = true;
  if (!asOf_ || work_ != Work::kNone) return;
  // No file is looked at: the versions and the sources were read with the index.
  asOf_->Choose(Moment());
  model_.StatesChanged();
  list_.Refresh();
}

void RestoreWindow::OnVersions(std::size_t row) {
  // FocusedRow is passed in unchecked by the button and by Enter, so a row outside the list is
  // turned away here.
  if (!catalog_ || work_ != Work::kNone || row >= model_.Rows()) return;
  const std::size_t line = model_.LineAt(row);
  // Stays -1 when the copy cannot be looked at; the versions window opens all the same.
  std::int64_t length = -1;
  try {
    length = engine_.fs.Stamp(catalog_->CopyPath(line)).length;
  } catch (const NumberedError&) {
  }
  // Holds the line and not the row, because sorting or filtering may move the row while the
  // versions window is open.
  versionsWindow_.onRestore = [this, line](std::size_t version) { OnVersionPicked(line, version); };
  versionsWindow_.Open(hwnd_, dpi_, catalog_->Source(line),
                       VersionRows(versions_, line, catalog_->Copied(line), length));
}

void RestoreWindow::OnVersionPicked(std::size_t line, std::size_t version) {
  // Checked again, as work may have begun or the catalog may have been dropped since the versions
  // were shown.
  if (!catalog_ || work_ != Work::kNone) return;
  // Restore is given a pointer to this local object. That holds because Restore returns after its
  // work is finished, before `chosen` goes.
  const OneVersion chosen(*catalog_, versions_, version);
  // Restores this one line, whatever is ticked in the list.
  Restore({line}, &chosen);
}

}  // namespace pelvar
