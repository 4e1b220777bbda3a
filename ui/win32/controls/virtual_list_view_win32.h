#pragma once
// A list view that holds no items of its own (LVS_OWNERDATA): it asks for the
// text of each cell it draws, and for each row's tick, shown as the list's
// check box state images. A click on a check box or Space ticks and unticks
// (the rows selected, for Space); a click on a column's header reports it.
#include <cstddef>
#include <vector>

#include "ui/win32/controls/control.h"

namespace pelvar::win32 {

class VirtualListView : public Control {
 public:
  struct Column {
    const char* title;
    int width;  // pixels at 96 DPI
  };
  bool Create(HWND parent, int id, int x, int y, int w, int h);
  bool Create(HWND parent, int id, int x, int y, int w, int h, const std::vector<Column>& columns);

  // The number of rows; the list then asks again for what it shows.
  void SetRows(std::size_t rows);
  // Draws the rows again (their texts or ticks changed).
  void Refresh();
  // The row with the focus (else the first selected); SIZE_MAX when none.
  std::size_t FocusedRow() const;

  std::function<std::string(std::size_t row, int column)> cellText;
  std::function<bool(std::size_t row)> ticked;
  std::function<void(const std::vector<std::size_t>& rows)> onToggle;
  std::function<void(int column)> onColumnClick;
  // A row double-clicked.
  std::function<void(std::size_t row)> onActivate;

 protected:
  bool OnNotify(const NMHDR& header, LRESULT& result) override;
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnDpiChanged() override;

 private:
  bool OnCheckBoxAt(LPARAM point);
  void ToggleSelected();
  void SizeColumns();
  std::vector<Column> columns_;
};

}  // namespace pelvar::win32
